#!/usr/bin/python3
"""An independent evaluation, in numpy, of a recorded project.

It applies the rules of the viewer's main job (the EN 50160 preparation and
protocol, then the dip and swell scan over the half-wave values) to the same
part files, so that the CPU time of the C++ evaluation, `kddemo --open`, can be
set against a plain vectorised one. Only the counts and verdicts are printed;
no working, event or report files are written.

Run it with the system's Python, which has Debian's python3-numpy (the
`python3` first on PATH may not have numpy):

    /usr/bin/python3 bench/numpy_evaluation.py PROJECT.hdr [--repeat 3]

Make a project with the generator (Release build):

    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKD_BUILD_TESTS=OFF
    cmake --build build/release -j8
    build/release/apps/kdgen --hours 168 --scenario normal --interval 1 \
        --out /dev/shm/week          # the team's week: /dev/shm/week/gen_0.hdr

and compare with

    /usr/bin/time -f '%U %S' build/release/apps/kddemo --open \
        /dev/shm/week/gen_0.hdr

The times printed cover reading the header and the part files and the whole
evaluation, not Python's start-up or the imports. kddemo's user + sys time
also holds the viewer's start, the project's opening and the files it writes.

The window is the main job's: the whole project up to the interval record
before the last, where its overview cursor lies, and the half-wave and
frequency records up to the one that belongs to that record.

Where this evaluation differs from the viewer's:
- Ten-minute blocks and ten-second frequency slots close where the viewer
  closes them, at the first record whose FSTR seconds since the last close
  reach 600 (or 10), but they are found with searchsorted over the running
  seconds instead of record by record. A record that stands for several
  steps (after a gap) enters the block or slot it closes with all of them;
  the viewer moves the steps after the first into the next one. A countdown
  that runs backwards is not looked for, and records that claim more cycles
  than their clock moved are not refused.
- Each block's squares are summed in float64 in one pass per part file, not
  as running means; the last bits of a mean may differ (on generated
  projects they do not).
- The unbalance factor needs only the positive and negative sequence; the
  line voltages and the zero sequence, which the viewer also computes, are
  left out.
- A dip or swell is found as a run of half-waves beyond the hold level that
  holds one beyond the start level: it begins at the first of those and
  ends at the first triplet back within the hold level, which is what the
  viewer's detector finds half-wave by half-wave. Records with no value
  beyond either hold level are passed over, as the detector's quick test
  does. Each event's extreme value per phase and its duration are kept; no
  event file with its 100 half-waves of history is written.
"""

import argparse
import os
import statistics
import struct
import sys
import time

import numpy as np

# ---- Record layouts (little-endian, no padding) --------------------------

CYCLE_HEADER = [
    ("date", "<i4"),    # packed BCD date word
    ("time", "<i4"),    # packed BCD time word
    ("count", "<f4"),   # cycle counter, wraps at 65536
    ("cycr", "<f4"),
    ("fsta", "<i4"),    # cycle state; 30 marks records that show gaps
    ("fltr", "<i4"),
    ("fstr", "<i4"),    # seconds left in the short-term flicker interval
    ("dist1", "<i4"),
    ("dist2", "<i4"),
    ("aiva", "<f4", (8,)),
    ("difq", "<i4", (2,)),
    ("sctc", "<i4"),
]
INTERVAL_RECORD = np.dtype(CYCLE_HEADER + [("values", "<f4", (279,))])
HALF_WAVE_RECORD = np.dtype(CYCLE_HEADER + [("rms", "<f4", (3, 20))])
FREQUENCY_RECORD = np.dtype(CYCLE_HEADER + [("frequency", "<f4")])
assert INTERVAL_RECORD.itemsize == 1196
assert HALF_WAVE_RECORD.itemsize == 320
assert FREQUENCY_RECORD.itemsize == 84

# Value numbers of the interval record's measured values.
VOLTAGE_RMS = 0
VOLTAGE_THD = 23
FLICKER = 29
VOLTAGE_ANGLE = 33
VOLTAGE_HARMONICS = 39  # 3 phases x 40 orders

# The values averaged quadratically per block: U, Uthd, Uharm in that order.
MEAN_SLICES = (
    slice(VOLTAGE_RMS, VOLTAGE_RMS + 3),
    slice(VOLTAGE_THD, VOLTAGE_THD + 3),
    slice(VOLTAGE_HARMONICS, VOLTAGE_HARMONICS + 120),
)

# Offsets in the project header: the counters, then the parameter block.
LAST_PART_OFFSET = 4
PARAMETERS = 16
FLICKER_INTERVAL_OFFSET = PARAMETERS + 48
STORAGE_INTERVAL_OFFSET = PARAMETERS + 1248
REFERENCE_VOLTAGE_OFFSET = PARAMETERS + 1252
DIP_THRESHOLD_OFFSET = PARAMETERS + 1800

CYCLE_SECONDS = np.float32(0.2)
LOGGER_RECORD_STATUS = 30
BLOCK_SECONDS = 600
SLOT_SECONDS = 10  # the viewer's 9.9 s over whole seconds
SLOTS_PER_RECORD = 60

# Limit of each harmonic order in % of the fundamental, index order - 1.
HARMONIC_LIMITS = np.array([
    0, 2, 5, 1, 6, 0.5, 5, 0.5, 1.5, 0.5, 3.5, 0.2, 3, 0.2,
    0.3, 0.2, 2, 0.2, 1.5, 0.2, 0.2, 0.2, 0.74, 0.2, 0.7, 0.2, 0.2, 0.2,
    0.63, 0.2, 0.6, 0.2, 0.58, 0.2, 0.56, 0.2, 0.53, 0.2, 0.52, 0.2,
], dtype=np.float32)


# ---- Float32 thresholds for comparisons made in double ---------------------

def float32_at_or_above(limit):
    """The smallest float32 >= limit: x < limit iff x < it, for float32 x."""
    f = np.float32(limit)
    return f if float(f) >= limit else np.nextafter(f, np.float32(np.inf))


def float32_at_or_below(limit):
    """The largest float32 <= limit: x > limit iff x > it, for float32 x."""
    f = np.float32(limit)
    return f if float(f) <= limit else np.nextafter(f, np.float32(-np.inf))


# ---- The project ----------------------------------------------------------

class Project:
    """The header's settings and the part files of the whole project."""

    def __init__(self, header_path, interval=None, reference=None,
                 threshold=None):
        lower = header_path.lower()
        self.base = header_path[:lower.find(".hdr")]
        with open(header_path, "rb") as f:
            head = f.read(DIP_THRESHOLD_OFFSET + 4)
        if len(head) < DIP_THRESHOLD_OFFSET + 4:
            raise SystemExit(f"{header_path}: too short for a project header")

        def word(fmt, offset):
            return struct.unpack_from(fmt, head, offset)[0]

        last_part = word("<i", LAST_PART_OFFSET)
        self.flicker_interval = word("<i", FLICKER_INTERVAL_OFFSET)
        stored = np.float32(word("<f", STORAGE_INTERVAL_OFFSET))
        # A header without a storage interval was recorded at every cycle.
        self.interval = np.float32(
            interval if interval is not None
            else stored if stored > 0 else CYCLE_SECONDS)
        self.reference = np.float32(
            reference if reference is not None
            else word("<f", REFERENCE_VOLTAGE_OFFSET))
        self.threshold = np.float32(
            threshold if threshold is not None
            else word("<f", DIP_THRESHOLD_OFFSET))
        self.records_per_part = self._count_records(max(last_part, 0) + 1)

    def path(self, part, ext):
        return f"{self.base}_{part}{ext}"

    def _count_records(self, parts):
        # As the viewer counts them: whole records, up to the first missing
        # file.
        counts = [0] * parts
        for k in range(parts):
            try:
                size = os.path.getsize(self.path(k, ".kdr"))
            except OSError:
                break
            counts[k] = size // INTERVAL_RECORD.itemsize
        return counts

    def window(self):
        """The main job's window over the whole project: from the first
        interval record to the one before the last, as its overview cursors
        lie. Returns the first and the last part, the last interval record
        in the last part and the last cycle record (".kdw", ".kdf") of it."""
        last = sum(self.records_per_part) - 2
        if last < 0:
            return None
        filled = [k for k, n in enumerate(self.records_per_part) if n > 0]
        ends = np.cumsum(self.records_per_part)
        end_part = int(np.searchsorted(ends, last, side="right"))
        part_start = int(ends[end_part]) - self.records_per_part[end_part]
        end_record = last - part_start
        last_cycle = int(5.0 * end_record * float(self.interval))
        return filled[0], end_part, end_record, last_cycle


class PartReader:
    """Reads the whole records of part files, or maps them. (np.fromfile
    into a fresh array costs less system time here than readinto a reused
    buffer.)"""

    def __init__(self, mapped=False):
        self.mapped = mapped

    def read(self, path, dtype, last=None):
        """The records of a file, up to record `last` when given."""
        try:
            count = os.path.getsize(path) // dtype.itemsize
        except OSError:
            return np.empty(0, dtype)
        if last is not None:
            count = min(count, last + 1)
        if count <= 0:
            return np.empty(0, dtype)
        if self.mapped:
            return np.memmap(path, dtype=dtype, mode="r", shape=(count,))
        return np.fromfile(path, dtype=dtype, count=count)


# ---- Steps and elapsed seconds ----------------------------------------------

def rounded_steps(steps):
    """Half away from zero, as the viewer rounds steps (all >= 0)."""
    whole = steps.astype(np.int64)
    return whole + (steps - whole.astype(np.float32) >= 0.5)


def clock_seconds(date, time_word):
    """Seconds of the BCD date and time words on a continuous scale."""
    def bcd(word, digits):
        value = np.zeros_like(word)
        for d in reversed(range(digits)):
            value = value * 10 + ((word >> (4 * d)) & 0xF)
        return value

    year = bcd(date >> 16, 4)
    month = bcd((date >> 8) & 0xFF, 2)
    day = bcd(date & 0xFF, 2)
    months = (year - 1970) * 12 + (month - 1)
    days = months.astype("datetime64[M]").astype("datetime64[D]")
    days = days.astype(np.int64) + day - 1
    return (days * 86400 + bcd((time_word >> 24) & 0xFF, 2) * 3600
            + bcd((time_word >> 16) & 0xFF, 2) * 60
            + bcd((time_word >> 8) & 0xFF, 2))


class StepCounter:
    """The viewer's step rule over consecutive part files: which records
    repeat the previous cycle, how many steps each stands for, and the
    running seconds of the recording."""

    def __init__(self, interval, flicker_interval, gaps_count=False):
        self.interval = np.float32(interval)
        self.flicker = flicker_interval
        # Whether every cycle of a gap counts, whatever the record's FSTA.
        self.gaps_count = gaps_count
        # When the storage interval is a multiple of the flicker interval the
        # countdown repeats itself; the clock words still see the time.
        self.by_clock = (flicker_interval > 0
                         and interval >= flicker_interval
                         and float(interval) % flicker_interval == 0.0)
        self.previous = None  # COUNT and seconds word of the last record kept
        self.seconds = 0      # running seconds at the last record kept

    def next_part(self, records):
        """Indices of the records kept, their steps and running seconds."""
        count = np.asarray(records["count"])
        if not len(count):
            return np.empty(0, dtype=np.intp), count, count
        previous = np.empty_like(count)
        previous[1:] = count[:-1]
        previous[0] = count[0] if self.previous is None else self.previous[0]
        cycles = count - previous
        cycles[cycles < 0] += np.float32(65536)
        steps = cycles
        if self.interval != CYCLE_SECONDS:
            steps = cycles * CYCLE_SECONDS / self.interval
        # A counter that no analyzer writes stands for one step.
        steps[~((steps >= 0) & (steps <= 65536))] = 1
        if self.previous is None:
            steps[0] = 1
        kept = np.flatnonzero(steps != 0)  # a repeated COUNT is skipped
        if not len(kept):
            return kept, kept, kept
        steps = rounded_steps(steps[kept])
        if not self.gaps_count:
            status = np.asarray(records["fsta"])[kept]
            steps[(steps > 1) & (status != LOGGER_RECORD_STATUS)] = 1

        if self.by_clock:
            word = clock_seconds(np.asarray(records["date"])[kept],
                                 np.asarray(records["time"])[kept])
        else:
            word = np.asarray(records["fstr"])[kept].astype(np.int64)
        before = np.empty_like(word)
        before[1:] = word[:-1]
        before[0] = word[0] if self.previous is None else self.previous[1]
        if self.by_clock:
            elapsed = word - before
        else:
            elapsed = before - word
            elapsed[elapsed < 0] += self.flicker
        seconds = self.seconds + np.cumsum(elapsed)

        self.previous = (count[kept[-1]], word[-1])
        self.seconds = int(seconds[-1])
        return kept, steps, seconds


def closing_records(seconds, eligible, since, length):
    """The records that close a block of `length` seconds: each is the first
    eligible record whose seconds since the last close reach `length`.
    Returns their indices and the seconds at the last close."""
    index = np.flatnonzero(eligible)
    t = seconds[index]
    found = []
    while len(t):
        reach = int((t[-1] - since) // length)
        if reach < 1:
            break
        # A grid of closes from the last one holds until a record overshoots
        # a grid line (a gap); there the viewer restarts, and so does this.
        targets = since + length * np.arange(1, reach + 1)
        at = np.searchsorted(t, targets)
        off_grid = np.flatnonzero(t[at] != targets)
        if len(off_grid):
            at = at[:off_grid[0] + 1]
        found.append(index[at])
        since = int(t[at[-1]])
        index, t = index[at[-1] + 1:], t[at[-1] + 1:]
    closes = np.concatenate(found) if found else np.empty(0, np.int64)
    return closes, since


def segment_starts(closes, length):
    """Starts of the segments that end at each close, and of the rest."""
    starts = np.concatenate(([0], closes + 1))
    return starts[starts < length]


# ---- EN 50160 preparation ---------------------------------------------------

def unbalance_factors(values):
    """Negative over positive sequence in %, per record. The analyzer puts
    phase 2 at +120 degrees, so phases 2 and 3 are exchanged first."""
    u = values[:, [VOLTAGE_RMS, VOLTAGE_RMS + 2, VOLTAGE_RMS + 1]]
    phi = values[:, [VOLTAGE_ANGLE, VOLTAGE_ANGLE + 2, VOLTAGE_ANGLE + 1]]
    degrees = phi.astype(np.float64) * 360.0 / 2.0 / np.pi
    degrees = degrees.astype(np.float32)
    d12 = (degrees[:, 1] - degrees[:, 0]).astype(np.float64)
    d13 = (degrees[:, 2] - degrees[:, 0]).astype(np.float64)
    u1, u2, u3 = (u[:, p].astype(np.float64) for p in range(3))

    def sequence(a, b):
        # |U1 + U2 at a + U3 at b| / 3, as complex phasors summed
        a, b = np.deg2rad(a), np.deg2rad(b)
        real = u1 + u2 * np.cos(a) + u3 * np.cos(b)
        imag = u2 * np.sin(a) + u3 * np.sin(b)
        return (np.hypot(real, imag) / 3.0).astype(np.float32)

    positive = sequence(d12 + 120.0, d13 + 240.0)
    negative = sequence(d12 + 240.0, d13 + 120.0)
    with np.errstate(divide="ignore", invalid="ignore"):
        return negative * np.float32(100) / positive


def weighted_sums(x, steps, starts):
    """Per segment: the sum of the finite values times their steps, and the
    steps of the finite values (a missing value is left out of its mean)."""
    finite = np.isfinite(x)
    if finite.all():
        counts = np.add.reduceat(steps, starts).astype(np.float64)
        counts = np.repeat(counts[:, None], x.shape[1], axis=1)
    else:
        x = np.where(finite, x, 0.0)
        counts = np.add.reduceat(finite * steps[:, None], starts, axis=0)
        counts = counts.astype(np.float64)
    if not (steps == 1).all():
        x = x * steps[:, None]
    return np.add.reduceat(x, starts, axis=0), counts


class ENPreparation:
    """Ten-minute records from the interval files, in file order."""

    def __init__(self, project):
        self.steps = StepCounter(project.interval, project.flicker_interval)
        self.every_record_closes = project.interval == np.float32(600)
        self.since = 0
        # The open block: sums of squares and counts of U, Uthd, Uharm, then
        # the unbalance sum and count, carried from one part to the next.
        self.open_sums = np.zeros(127)
        self.open_counts = np.zeros(127)
        self.blocks = []

    def add_part(self, records):
        kept, steps, seconds = self.steps.next_part(records)
        if not len(kept):
            return
        values = np.asarray(records["values"])
        if len(kept) != len(records):
            values = values[kept]
        dates = np.asarray(records["date"])[kept]
        times = np.asarray(records["time"])[kept]

        # A record of no step (a step below 0.5) brings its seconds but no
        # values, and cannot close a block.
        eligible = steps >= 1
        if self.every_record_closes:
            closes = np.flatnonzero(eligible)
        else:
            closes, self.since = closing_records(seconds, eligible,
                                                 self.since, BLOCK_SECONDS)
        starts = segment_starts(closes, len(kept))

        # Squares of U, Uthd and Uharm, then the unbalance factor as it is.
        columns = [values[:, s] for s in MEAN_SLICES]
        x = np.concatenate(columns + [unbalance_factors(values)[:, None]],
                           axis=1, dtype=np.float64)
        np.multiply(x[:, :126], x[:, :126], out=x[:, :126])
        sums, counts = weighted_sums(x, steps, starts)
        sums[0] += self.open_sums
        counts[0] += self.open_counts
        closed = len(closes)
        if closed < len(sums):
            self.open_sums, self.open_counts = sums[closed], counts[closed]
        else:
            self.open_sums, self.open_counts = np.zeros(127), np.zeros(127)
        if closed:
            self.blocks.append(self._close(sums[:closed], counts[:closed],
                                           values[closes], dates[closes],
                                           times[closes]))

    @staticmethod
    def _close(sums, counts, closing, dates, times):
        with np.errstate(divide="ignore", invalid="ignore"):
            means = np.sqrt(sums[:, :126] / counts[:, :126])
            means = means.astype(np.float32)
            unbalance = (sums[:, 126] / counts[:, 126]).astype(np.float32)
        empty = counts == 0
        # A voltage without any value stays missing (it counts outside its
        # band); THD and harmonics without any value are 0.
        means[:, 3:][empty[:, 3:126]] = 0.0
        means[:, :3][empty[:, :3]] = np.nan
        unbalance[empty[:, 126]] = np.nan
        plt = closing[:, FLICKER:FLICKER + 3].copy()
        plt[~np.isfinite(plt)] = 0.0
        return {
            "U": means[:, 0:3], "Uthd": means[:, 3:6],
            "Uharm": means[:, 6:126].reshape(-1, 3, 40),
            "unbalance": unbalance, "Plt": plt,
            "date": dates, "time": times,
        }

    def records(self):
        return {key: np.concatenate([b[key] for b in self.blocks])
                for key in self.blocks[0]} if self.blocks else None


class FrequencySlots:
    """Ten-second mean frequencies from the frequency files, in file order."""

    def __init__(self, project):
        # Frequency records come every cycle: no scaling by the storage
        # interval, and a record after a gap counts every missed cycle.
        self.steps = StepCounter(CYCLE_SECONDS, project.flicker_interval,
                                 gaps_count=True)
        self.since = 0
        self.open_sum, self.open_steps = 0.0, 0
        self.means = []

    def add_part(self, records):
        kept, steps, seconds = self.steps.next_part(records)
        if not len(kept):
            return
        frequency = np.asarray(records["frequency"])[kept].astype(np.float64)
        closes, self.since = closing_records(seconds, steps >= 1, self.since,
                                             SLOT_SECONDS)
        starts = segment_starts(closes, len(kept))
        if not np.all(steps == 1):
            frequency *= steps
        sums = np.add.reduceat(frequency, starts)
        counts = np.add.reduceat(steps, starts)
        sums[0] += self.open_sum
        counts[0] += self.open_steps
        closed = len(closes)
        self.open_sum, self.open_steps = (
            (sums[closed], counts[closed]) if closed < len(sums) else (0.0, 0))
        if closed:
            self.means.append((sums[:closed] / counts[:closed])
                              .astype(np.float32))

    def groups(self):
        """The complete groups of sixty slots, one row per ten minutes."""
        means = np.concatenate(self.means) if self.means else np.empty(0)
        whole = len(means) // SLOTS_PER_RECORD
        return means[:whole * SLOTS_PER_RECORD].reshape(whole,
                                                        SLOTS_PER_RECORD)


def prepare_en(project, window, reader):
    first, last, last_record, last_cycle = window
    blocks = ENPreparation(project)
    slots = FrequencySlots(project)
    for k in range(first, last + 1):
        end = last_record if k == last else project.records_per_part[k] - 1
        blocks.add_part(reader.read(project.path(k, ".kdr"), INTERVAL_RECORD,
                                    end))
    for k in range(first, last + 1):
        slots.add_part(reader.read(project.path(k, ".kdf"), FREQUENCY_RECORD,
                                   last_cycle if k == last else None))
    records = blocks.records()
    groups = slots.groups()
    if records is None or len(groups) == 0:
        return None
    # The n-th group of sixty slots fills the n-th block; blocks without
    # their frequencies are dropped.
    filled = min(len(groups), len(records["U"]))
    records = {key: value[:filled] for key, value in records.items()}
    records["freq"] = groups[:filled]
    return records


# ---- EN 50160 protocol --------------------------------------------------

def percent_within(outside, count):
    """100 minus the truncated percentage of values outside."""
    return 100 - (100 * outside) // max(count, 1)


def three_phase(label, inside, required=95):
    """Verdicts of a criterion with one value per phase and record."""
    outside = (~inside).sum(axis=0)
    percent = [percent_within(int(n), len(inside)) for n in outside]
    return [(f"{label} UL{p + 1}", percent[p], percent[p] >= required)
            for p in range(3)]


def harmonic_verdicts(harmonics):
    """Orders 2-40 against their limits relative to the mean fundamental;
    each order passes above 95 %, the phase's summary at its lowest >= 95 %.
    The prepared harmonics are never missing (0 stands in), so the viewer's
    carry of the preceding value never applies."""
    count = len(harmonics)
    fundamental = harmonics[:, :, 0].astype(np.float64).mean(axis=0)
    usable = (fundamental > 0) & np.isfinite(fundamental)
    with np.errstate(divide="ignore", invalid="ignore"):
        ratio = harmonics[:, :, 1:] / fundamental[None, :, None]
    max_ratio = HARMONIC_LIMITS[1:].astype(np.float64) / 100.0
    inside = (ratio <= max_ratio) & usable[None, :, None]
    percent = 100 - (100 * (~inside).sum(axis=0)) // max(count, 1)  # (3, 39)
    failed_orders = sorted(set(np.flatnonzero((percent <= 95).any(axis=0))
                               + 2))
    lowest = np.minimum(percent.min(axis=1), 100)
    verdicts = [(f"Harmonics UL{p + 1}", int(lowest[p]), lowest[p] >= 95)
                for p in range(3)]
    return verdicts, failed_orders


def en_protocol(records, reference):
    """The protocol's verdicts in the order of its lamps."""
    un = float(reference)
    lo, hi = float32_at_or_above(0.9 * un), float32_at_or_below(1.1 * un)
    voltage = records["U"]
    verdicts = three_phase("Voltage", (voltage >= lo) & (voltage <= hi))
    verdicts += three_phase("THD", records["Uthd"] <= 8)
    harmonics, failed_orders = harmonic_verdicts(records["Uharm"])
    verdicts += harmonics

    freq = records["freq"]
    narrow = int((~((freq >= 49.5) & (freq <= 50.5))).sum())
    wide = int((~((freq >= 48) & (freq <= 53))).sum())
    pct = percent_within(narrow, freq.size)
    verdicts.append(("Frequency 49.5-50.5 Hz", pct, pct > 95))
    # Any value outside the wide band fails it, whatever the percentage.
    pct = percent_within(wide, freq.size)
    verdicts.append(("Frequency 48-53 Hz", pct, pct >= 100 and wide == 0))

    unbalance = records["unbalance"]
    outside = int((~((unbalance >= 0) & (unbalance <= 2))).sum())
    pct = percent_within(outside, len(unbalance))
    verdicts.append(("Unbalance", pct, pct >= 95))
    verdicts += three_phase("Flicker", records["Plt"] <= 1)
    return verdicts, failed_orders


# ---- Dips and swells ----------------------------------------------------

class EventScan:
    """Events of one kind over the half-wave triplets in time order."""

    def __init__(self, name, beyond, start_level, hold_level, minimum_ms):
        self.name = name
        self.beyond = beyond          # np.less for dips, np.greater for swells
        self.start_level = start_level
        self.hold_level = hold_level
        self.minimum_ms = minimum_ms
        # A value that is not a number is passed over, as by the detector.
        self.extreme = np.fmin if beyond is np.less else np.fmax
        self.carry = np.empty((0, 3), np.float32)  # an event still open
        # Per kept event: extreme value and ms beyond the hold level of each
        # phase, and the event's duration in ms.
        self.extremes, self.phase_durations, self.durations = [], [], []
        self.open_at_end = False

    def interesting(self, lowest, highest):
        """Records that may hold, start or continue an event."""
        edge = lowest if self.beyond is np.less else highest
        return self.beyond(edge, self.hold_level)

    def scan(self, rms, interesting):
        """The events of one part's half-wave records (rms: records x 3 x 20).
        Only the interesting records and the one after each are looked at:
        the others lie within the hold level and close any event."""
        chosen = interesting.copy()
        chosen[1:] |= interesting[:-1]
        if len(self.carry):
            chosen[0] = True  # the open event ends or goes on here
        picked = np.flatnonzero(chosen)
        if not len(picked):
            return
        triplets = rms[picked].transpose(0, 2, 1).reshape(-1, 3)
        if len(self.carry):
            triplets = np.concatenate((self.carry, triplets))
        self._events(triplets)

    def _events(self, triplets):
        phases_held = self.beyond(triplets, self.hold_level)
        held = phases_held.any(axis=1)
        started = self.beyond(triplets, self.start_level).any(axis=1)
        edges = np.diff(held.astype(np.int8), prepend=0, append=0)
        run_starts = np.flatnonzero(edges == 1)
        run_ends = np.flatnonzero(edges == -1)  # first triplet back within
        # An event starts at the first triplet beyond the start level in a run
        # beyond the hold level and lasts until the run ends.
        start_points = np.flatnonzero(started)
        first = np.searchsorted(start_points, run_starts)
        found = first < len(start_points)
        found[found] = start_points[first[found]] < run_ends[found]
        starts = start_points[first[found]]
        ends = run_ends[found]
        self.carry = np.empty((0, 3), np.float32)
        if len(ends) and ends[-1] == len(triplets):
            self.carry = triplets[starts[-1]:]
            starts, ends = starts[:-1], ends[:-1]
        lengths = ends - starts
        keep = 10 * lengths >= self.minimum_ms
        starts, lengths = starts[keep], lengths[keep]
        if not len(starts):
            return
        # Every event's triplets gathered, then reduced per event.
        offsets = np.cumsum(lengths) - lengths
        rows = (np.arange(lengths.sum()) - np.repeat(offsets, lengths)
                + np.repeat(starts, lengths))
        self.extremes.append(self.extreme.reduceat(triplets[rows], offsets,
                                                   axis=0))
        self.phase_durations.append(
            10 * np.add.reduceat(phases_held[rows].astype(np.int32), offsets,
                                 axis=0))
        self.durations.append(10 * lengths)

    def finish(self):
        # An event still open at the end of the project is not kept.
        self.open_at_end = len(self.carry) > 0
        self.carry = np.empty((0, 3), np.float32)

    def count(self):
        return sum(len(d) for d in self.durations)


class DipSwellScan:
    def __init__(self, project, full_period):
        reference = project.reference
        # Levels in float as the launcher computes them; the hold levels are
        # taken in double, so their float32 bounds keep the comparisons exact.
        dip_level = np.float32(reference * project.threshold) / np.float32(100)
        swell_level = np.float32(2) * reference - dip_level
        self.dips = EventScan(
            "dip", np.less, float32_at_or_above(float(dip_level)),
            float32_at_or_above(1.01 * float(dip_level)), 30)
        self.swells = EventScan(
            "swell", np.greater, float32_at_or_below(float(swell_level)),
            float32_at_or_below(0.99 * float(swell_level)), 20)
        self.full_period = full_period
        self.before = None  # last stored value of each phase, full period

    def add_part(self, records):
        if len(records) == 0:
            return
        rms = np.asarray(records["rms"])
        if self.full_period:
            rms = self._full_period(rms)
        # Lowest and highest value per record; a value that is not a number
        # is passed over.
        flat = rms.reshape(len(rms), 60)
        lowest = np.fmin.reduce(flat, axis=1)
        highest = np.fmax.reduce(flat, axis=1)
        for kind in (self.dips, self.swells):
            kind.scan(rms, kind.interesting(lowest, highest))

    def _full_period(self, rms):
        """Each half-wave with the one before it: sqrt((a^2 + b^2) / 2)."""
        series = rms.transpose(1, 0, 2).reshape(3, -1)
        before = np.empty_like(series)
        before[:, 1:] = series[:, :-1]
        before[:, 0] = series[:, 0] if self.before is None else self.before
        self.before = series[:, -1].copy()
        full = np.sqrt((series * series + before * before) / np.float32(2))
        return full.reshape(3, len(rms), 20).transpose(1, 0, 2)

    def finish(self):
        self.dips.finish()
        self.swells.finish()


def scan_dips(project, window, full_period, reader):
    first, last, _, last_cycle = window
    scan = DipSwellScan(project, full_period)
    for k in range(first, last + 1):
        scan.add_part(reader.read(project.path(k, ".kdw"), HALF_WAVE_RECORD,
                                  last_cycle if k == last else None))
    scan.finish()
    return scan


# ---- The whole evaluation and its summary ----------------------------------

def evaluate(args):
    project = Project(args.header, args.interval, args.reference,
                      args.threshold)
    window = project.window()
    if window is None:
        return project, None, None, None
    reader = PartReader(args.mmap)
    records = prepare_en(project, window, reader)
    protocol = en_protocol(records, project.reference) if records else None
    dips = scan_dips(project, window, args.full_period, reader)
    return project, records, protocol, dips


def time_text(date, time_word):
    d, t = f"{date & 0xFFFFFFFF:08x}", f"{time_word & 0xFFFFFFFF:08x}"
    return f"{d[6:8]}-{d[4:6]}-{d[0:4]} {t[0:2]}:{t[2:4]}:{t[4:6]}"


def print_summary(project, records, protocol, dips):
    parts = sum(1 for n in project.records_per_part if n > 0)
    print(f"Project {project.base}.hdr: {parts} part sets, "
          f"{sum(project.records_per_part)} interval records, "
          f"storage interval {float(project.interval):g} s, "
          f"Un {float(project.reference):g} V, "
          f"dip threshold {float(project.threshold):g} %")
    if records is None:
        print("  EN 50160: no ten-minute record with its frequencies")
    else:
        verdicts, failed_orders = protocol
        print(f"  EN 50160: {len(records['U'])} ten-minute records, "
              f"{time_text(records['date'][0], records['time'][0])} till "
              f"{time_text(records['date'][-1], records['time'][-1])}")
        passed = sum(1 for _, _, ok in verdicts if ok)
        print(f"  EN 50160: {passed} of {len(verdicts)} criteria pass")
        for label, pct, ok in verdicts:
            print(f"    {label:<24} {pct:6.2f}% {'pass' if ok else 'FAIL'}")
        if failed_orders:
            print("    harmonic orders that fail: "
                  + ", ".join(str(o) for o in failed_orders))
    if dips is None:
        return
    print(f"  dips and swells: {dips.dips.count()} dips, "
          f"{dips.swells.count()} swells")
    un = float(project.reference)
    for kind in (dips.dips, dips.swells):
        if not kind.count():
            continue
        extremes = np.concatenate(kind.extremes) * 100.0 / un
        extreme = (extremes.min(axis=0) if kind.name == "dip"
                   else extremes.max(axis=0))
        durations = np.concatenate(kind.durations)
        per_phase = np.concatenate(kind.phase_durations).sum(axis=0) / 1000
        print(f"    {kind.name}s: extreme per phase "
              + " / ".join(f"{v:.2f}" for v in extreme)
              + f" % of Un, {durations.min()}-{durations.max()} ms each, "
              + " / ".join(f"{v:g}" for v in per_phase)
              + " s beyond the hold level in all")
    if dips.dips.open_at_end:
        print("    the last dip was not over and was not counted")


def main():
    parser = argparse.ArgumentParser(
        description="EN 50160 and dips and swells of a project, in numpy")
    parser.add_argument("header", help="the project header (.hdr)")
    parser.add_argument("--repeat", type=int, default=1,
                        help="evaluate N times and print the median times")
    parser.add_argument("--interval", type=float,
                        help="storage interval in s (default: the header's)")
    parser.add_argument("--reference", type=float,
                        help="reference voltage Un in V (default: header)")
    parser.add_argument("--threshold", type=float,
                        help="dip threshold in %% of Un (default: header)")
    parser.add_argument("--full-period", action="store_true",
                        help="scan full-period values (pairs of half-waves)")
    parser.add_argument("--mmap", action="store_true",
                        help="map the part files instead of reading them")
    args = parser.parse_args()
    if not args.header.lower().endswith(".hdr") or \
            not os.path.isfile(args.header):
        sys.exit(f"no project header {args.header}")

    cpu, wall = [], []
    for _ in range(max(args.repeat, 1)):
        cpu_start, wall_start = time.process_time(), time.perf_counter()
        result = evaluate(args)
        cpu.append(time.process_time() - cpu_start)
        wall.append(time.perf_counter() - wall_start)
    print_summary(*result)
    which = f"median of {len(cpu)}" if len(cpu) > 1 else "one run"
    print(f"  evaluation: CPU {statistics.median(cpu):.3f} s, "
          f"wall {statistics.median(wall):.3f} s ({which}; CPU runs: "
          + ", ".join(f"{c:.3f}" for c in cpu) + ")")


if __name__ == "__main__":
    main()
