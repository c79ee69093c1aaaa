// One accepted cycle of the worker: signalling, manual, input and condition
// events, their lines in the main window, value 9, and the writer.
#include <cmath>
#include <string>

#include "agent/panels/agent_panels.h"
#include "agent/recording/acquisition_worker.h"
#include "agent/recording/collect_values.h"
#include "agent/state/run_state.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "shared/event_text.h"
#include "shared/fixed_text.h"
#include "shared/time_text.h"

namespace agent {
namespace {

// Each accepted cycle counts as 0.2 s; the hold timers and the event duration grow by this much
// per cycle.
constexpr float kCycleSeconds = 0.2f;
constexpr float kRmsHoldSeconds = 10.0f;

// The event number of an input event: the whole DIST1 word negated (with
// two's-complement wrap, so no word can overflow).
int32_t negated(int32_t word) { return static_cast<int32_t>(0u - static_cast<uint32_t>(word)); }

void addLine(int control, const std::string& line) {
    // Index -1 appends the line; the item value is not used.
    ui::InsertListItem(agentPanels().panelHandle, control, -1, line, 0);
}

// The snapshot list starts afresh with the first snapshot of a recording.
void addSnapshotLine(const std::string& line) {
    // events stays 0 until the first snapshot file is written, so until then each new line clears
    // the list and it shows only the newest.
    if (runState().events == 0) ui::ClearListCtrl(agentPanels().panelHandle, monitor::kSnapshotList);
    addLine(monitor::kSnapshotList, line);
}

// 1 holds, 0 does not, -1 the direction is unknown or the quantity is no value.
int conditionHolds(const kd::TriggerCondition& c, const kd::MeasuredValues& values) {
    // A quantity outside the measured-value table gives -1 and the condition is skipped, so
    // values.v is never indexed out of range.
    if (c.quantity < 0 || c.quantity >= static_cast<int>(kd::kMeasuredValueCount)) return -1;
    const double v = values.v[c.quantity];
    // Direction 0 means strictly above the threshold and 1 strictly below; a value equal to the
    // threshold never holds.
    if (c.direction == 0) return v > c.threshold ? 1 : 0;
    if (c.direction == 1) return v < c.threshold ? 1 : 0;
    return -1;
}

void startRmsEvent(WorkerCycleState& w, const std::string& stamp) {
    RunState& run = runState();
    const int panel = agentPanels().panelHandle;
    // The duration restarts with each new event; handleCycle adds 0.2 s per cycle while the event
    // lasts.
    run.rms_ev_dur = 0.0f;
    const std::string line =
        stamp + " " + kd::DecodeEventsID(w.setup.rmsConditions, w.rmsEventNumber, w.setup.parameters.samplingInputMask);
    // While events_eff is 0 the list is cleared first; it is set to 1 just below.
    if (run.events_eff == 0) ui::ClearListCtrl(panel, monitor::kRmsEventList);
    addLine(monitor::kRmsEventList, line);
    int count = 0;
    ui::GetNumListItems(panel, monitor::kRmsEventList, count);
    // Selects the newly added last line.
    ui::SetCtrlIndex(panel, monitor::kRmsEventList, count - 1);
    run.events_eff = 1;
    // Kept so endRmsEvent can rewrite this line with the duration appended.
    w.lastRmsStartLine = line;
}

// The r.m.s. hold: an event whose source has gone stays active for 10 s more.
void holdRmsEvent(WorkerCycleState& w) {
    RunState& run = runState();
    // Cleared first, so the event stays active only if it was active in the last cycle and the
    // hold has not run out; e.g. after 10 quiet cycles rmsHold is about 2 s and the event holds.
    run.rms_ev = 0;
    if (run.rms_ev0) {
        w.rmsHold += kCycleSeconds;
        if (w.rmsHold < kRmsHoldSeconds) run.rms_ev = 1;
    }
}

void evaluateSignalling(const kd::InstrumentCycleRecord& r, const kd::MeasurementParameters& p,
                        const std::string& stamp) {
    RunState& run = runState();
    CarriedWorkerState& carried = carriedWorkerState();
    const kd::SignallingRecord magnitudes = kd::toSignallingRecord(r);
    bool above = false;
    // A single phase above the threshold is enough.
    for (float m : magnitudes.phase) above = above || m > p.signallingThreshold;
    if (above) {
        run.rund = 1;
        carried.signallingHold = 0;
    } else {
        run.rund = 0;
        if (run.rund0) {
            carried.signallingHold += kCycleSeconds;
            // The negated test keeps signalling until the quiet time accumulated exceeds
            // signallingHoldSeconds.
            if (!(carried.signallingHold > static_cast<float>(p.signallingHoldSeconds))) run.rund = 1;
        }
    }
    // Only the rising edge adds a line to the signalling list.
    if (run.rund && !run.rund0) addLine(monitor::kSignallingList, stamp);
}

void evaluateRmsInputs(WorkerCycleState& w, const kd::CycleHeader& h, const std::string& stamp) {
    const kd::MeasurementParameters& p = w.setup.parameters;
    if (!p.rmsInputsOn) return;
    RunState& run = runState();
    // Only the low six DIST1 bits are inputs, and the mask picks those that count; e.g. dist1 0x05
    // with mask 0x04 starts an event numbered -5.
    if (h.dist1 & 0x3F & p.rmsInputMask) {
        run.rms_ev = 1;
        w.rmsEventNumber = negated(h.dist1);
        w.rmsHold = 0;
        // A line is added only when the event begins, not while it persists.
        if (!run.rms_ev0) startRmsEvent(w, stamp);
    } else {
        holdRmsEvent(w);
    }
}

void evaluateSamplingInputs(WorkerCycleState& w, const kd::CycleHeader& h, const std::string& stamp) {
    const kd::MeasurementParameters& p = w.setup.parameters;
    if (!p.samplingInputsOn) return;
    RunState& run = runState();
    CarriedWorkerState& carried = carriedWorkerState();
    if (h.dist1 & 0x3F & p.samplingInputMask) {
        // Only the first active cycle requests a snapshot, but a line is added on every cycle the
        // input stays active.
        if (!carried.inputLatch) {
            run.waveform = 1;
            w.snapshotEventNumber = negated(h.dist1);
        }
        carried.inputLatch = 1;
        addSnapshotLine(stamp + " " +
                        kd::DecodeEventsID(w.setup.samplingConditions, w.snapshotEventNumber, p.samplingInputMask));
    } else {
        // The latch clears once no masked input is active, so the next activation triggers again.
        carried.inputLatch = 0;
    }
}

void evaluateSamplingConditions(WorkerCycleState& w, const kd::MeasuredValues& values, const std::string& stamp) {
    const auto& conditions = w.setup.samplingConditions;
    if (conditions.empty()) return;
    RunState& run = runState();
    for (size_t i = 0; i < conditions.size(); ++i) {
        const int holds = conditionHolds(conditions[i], values);
        if (holds < 0) continue;
        if (holds) {
            // Each condition requests a snapshot on its rising edge only; if several rise
            // together, the last one's index becomes the event number.
            if (!w.prev[i]) {
                run.waveform = 1;
                w.snapshotEventNumber = static_cast<int>(i);
            }
            w.prev[i] = 1;
        } else {
            w.prev[i] = 0;
        }
    }
    // diagnos_finish requests a snapshot on every cycle it is set.
    if (run.diagnos_finish) run.waveform = 1;
    // A line is added whenever a request is pending, whatever set it.
    if (run.waveform)
        addSnapshotLine(stamp + " " +
                        kd::DecodeEventsID(conditions, w.snapshotEventNumber, w.setup.parameters.samplingInputMask));
}

// The conditions are gone through until one holds or the hold keeps the
// event; the pass starts with the event cleared, so it also decides over an
// event the inputs gave in this cycle.
void evaluateRmsConditions(WorkerCycleState& w, const kd::MeasuredValues& values, const std::string& stamp) {
    const auto& conditions = w.setup.rmsConditions;
    if (conditions.empty()) return;
    RunState& run = runState();
    run.rms_ev = 0;
    // The loop ends at the first condition that holds, so its index becomes the event number.
    for (size_t i = 0; i < conditions.size() && !run.rms_ev; ++i) {
        const int holds = conditionHolds(conditions[i], values);
        if (holds < 0) continue;
        if (holds) {
            run.rms_ev = 1;
            w.rmsEventNumber = static_cast<int>(i);
            w.rmsHold = 0;
        } else {
            // A condition that does not hold runs the hold, which can keep the event active and so
            // end the loop.
            holdRmsEvent(w);
        }
    }
    // A line is added only when the event is new in this cycle.
    if (run.rms_ev && !run.rms_ev0) startRmsEvent(w, stamp);
}

void endRmsEvent(WorkerCycleState& w) {
    RunState& run = runState();
    const int panel = agentPanels().panelHandle;
    w.rmsHold = 0;
    const float duration = run.rms_ev_dur;
    // The accumulated duration is shown, then appended with two decimals to the start line of the
    // last event.
    ui::SetCtrlVal(panel, monitor::kRmsDuration, static_cast<double>(duration));
    int count = 0;
    ui::GetNumListItems(panel, monitor::kRmsEventList, count);
    if (count > 0)
        ui::ReplaceListItemLabel(panel, monitor::kRmsEventList, count - 1,
                                 fmt::Fmt("%s %f[p2]", w.lastRmsStartLine, duration));
}

}  // namespace

// A single static instance, so the input latch and the signalling hold carry over from one
// recording to the next.
CarriedWorkerState& carriedWorkerState() {
    static CarriedWorkerState state;
    return state;
}

WorkerSetup& nextWorkerSetup() {
    // A single static; the start fills it and beginWorker copies it.
    static WorkerSetup setup;
    return setup;
}

WorkerCycleState beginWorker(const WorkerSetup& setup) {
    RunState& run = runState();
    run.rms_ev = 0;
    run.rms_ev0 = 0;
    run.rund = 0;
    run.rund0 = 0;
    WorkerCycleState w;
    w.setup = setup;
    // One flag per sampling condition, each starting as not held, so a condition true in the first
    // cycle counts as a rising edge.
    w.prev.assign(setup.samplingConditions.size(), 0);
    return w;
}

CycleOutcome handleCycle(WorkerCycleState& w, kd::InstrumentCycleRecord& r) {
    RunState& run = runState();
    const kd::CycleHeader& h = r.header;
    const kd::MeasurementParameters& p = w.setup.parameters;

    run.state = h.fsta;
    // Only cycles with state 2 are evaluated, but run.state records every state read.
    if (h.fsta != 2) return CycleOutcome::Dropped;
    run.global_time = h.fstr;
    run.global_longtime = h.fltr;
    // An unchanged count means the same cycle again; the first cycle, in mode 0, is always taken.
    if (w.mode != 0 && h.count == w.lastCount) return CycleOutcome::Dropped;
    w.lastCount = h.count;

    const std::string stamp = kd::LongRVT2Date(h.date, kd::kAgentDateSeparator) + " " + kd::LongRVT2Time(h.time);

    evaluateSignalling(r, p, stamp);
    // A user request clears the input latch, so an input that is still active can trigger again.
    if (run.user) carriedWorkerState().inputLatch = 0;
    // A pending request with no input latched is listed as the user's.
    if (run.waveform && !carriedWorkerState().inputLatch) addSnapshotLine(stamp + "   User");
    evaluateRmsInputs(w, h, stamp);
    evaluateSamplingInputs(w, h, stamp);
    evaluateSamplingConditions(w, r.values, stamp);
    // The conditions run after the inputs and decide the r.m.s. event anew, as
    // evaluateRmsConditions clears it first.
    evaluateRmsConditions(w, r.values, stamp);

    if (run.rms_ev) {
        // During an r.m.s. event the second frequency value carries the event number; otherwise it
        // copies the first frequency.
        r.values.v[kd::kFreq2] = static_cast<float>(w.rmsEventNumber);
        run.rms_ev_dur = run.rms_ev_dur.load() + kCycleSeconds;
    } else {
        r.values.v[kd::kFreq2] = r.values.v[kd::kFreq1];
    }
    // Falling edge of the r.m.s. event: its duration is shown and written into its line.
    if (!run.rms_ev && run.rms_ev0) endRmsEvent(w);

    if (!CollectValuesMod(kd::textOf(p.projectFolder), kd::textOf(p.projectBaseName), w.mode, p.storageInterval, p, r,
                          w.snapshotEventNumber, p.rmsEventFileSeconds))
        return CycleOutcome::WriteFailed;
    // Checked only after the write succeeded, so a write failure takes precedence over the lost
    // instrument.
    if (run.notstop) return CycleOutcome::InstrumentLost;

    // The previous-cycle values move on only after a successful write, so edges are judged against
    // the last written cycle.
    run.pre_signal = kd::toSignallingRecord(r);
    w.mode = 1;
    run.user = 0;
    run.rms_ev0 = run.rms_ev;
    run.rund0 = run.rund;
    return CycleOutcome::Written;
}

}  // namespace agent
