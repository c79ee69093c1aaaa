/*
 * Builds the measurement description as a list of text lines in English or German, choosing each
 * line from paired texts through pick. The lines follow a fixed order: the project title and
 * place, the six description lines, the recorded period, the channel ranges and scales from the
 * parameter block, the recording resolutions, the reference voltage, the waveform recording
 * settings, and a closing rule. Values come from the parameter block and from DescriptionInput and
 * are formatted with fmt::Fmt.
 */
#include "viewer/description/description_text.h"

#include "platform/fmt/fmt.h"

namespace viewer {
namespace {

// The two languages' texts of one line.
struct Texts {
    // Both pointers refer to string literals written where pick is called, so a Texts holds no
    // storage of its own.
    const char* english;
    const char* german;
};

// Any language other than 0 gives the German text, which is why descriptionText rejects values
// other than 0 and 1 before calling this.
const char* pick(const Texts& t, int language) { return language == 0 ? t.english : t.german; }

// A rule of 57 dashes closes the text: once after a blank line in English, and three times in
// German, with a blank line between the first and second.
const std::string kRule(57, '-');

}  // namespace

std::vector<std::string> descriptionText(const kd::MeasurementParameters& para, const DescriptionInput& in,
                                         int language) {
    // Because of this check, pick only ever sees 0 or 1. For any other language the caller gets no
    // lines at all.
    if (language != 0 && language != 1) return {};
    const bool en = language == 0;
    std::vector<std::string> lines;
    // add moves each finished line into the result. blank appends an empty line, which serves as a
    // paragraph break.
    auto add = [&](std::string line) { lines.push_back(std::move(line)); };
    auto blank = [&] { lines.emplace_back(); };

    add(fmt::Fmt(pick({"You have loaded the project named %s.", "Sie haben das Projekt %s heruntergeladen."}, language),
                 in.projectTitle));
    add(fmt::Fmt(pick({"Measurements were carried out at %s.", "Die Messung wurde im %s durchgef\xFChrt."}, language),
                 in.measurementPlace));
    add(pick({"Short description of measurement:", "Kurze Beschreibug der Messung:"}, language));
    // All six lines are added, empty ones included, so this block always takes six lines.
    for (const std::string& d : in.descriptionLines) add(d);
    // When WriteDescription found no records, the four period texts are empty and this sentence
    // shows no dates.
    add(fmt::Fmt(
        pick({"Measurement went on from %s %s till %s %s.", "Die Messung lief von %s %s bis %s %s."}, language),
        in.firstDate, in.firstTime, in.lastDate, in.lastTime));
    blank();
    add(pick({"The measuring system KDS320 (VUK TEMBRA Rorereriri Systems GmbH) was used.",
              "Das Me\xDFsystem KDS320 (VUK TEMBRA Rorereriri Systems GmbH) wurde eingesetzt."},
             language));
    blank();
    add(pick({"The measuring channels were configurated as follow:",
              "Die Me\xDF"
              "kan\xE4le wurden folgendermassen konfiguriert:"},
             language));
    add(pick({"Channel              Range               Scale", "Kanal              Bereich               Skalierung"},
             language));
    // The channels are indexed from 0 but shown as 1 to 4. The four voltage lines come before the
    // four current lines.
    for (int ch = 0; ch < 4; ++ch)
        add(fmt::Fmt(pick({"Voltage %i          %f[w6p2] V               %f",
                           "Spannung %i          %f[w6p2] V               %f"},
                          language),
                     ch + 1, para.voltageRange[ch], para.voltageScale[ch]));
    blank();
    for (int ch = 0; ch < 4; ++ch)
        add(fmt::Fmt(
            pick({"Current %i          %f[w6p2] A               %f", "Strom %i          %f[w6p2] A               %f"},
                 language),
            ch + 1, para.currentRange[ch], para.currentScale[ch]));
    blank();
    // Only the English text names the lamp model. flickerSystem 3 selects the 120 V / 60 Hz model
    // and any other value the 230 V / 50 Hz one.
    if (en)
        add(para.flickerSystem == 3 ? "The 120 V / 60 Hz lamp model was used for the flicker evaluation"
                                    : "The 230 V / 50 Hz lamp model was used for the flicker evaluation");
    add(pick({"The following values were recorded with resolution of 200 ms:",
              "Folgende Ereignisse wurden mit derAufl\xF6sung von 200 ms gemessen:"},
             language));
    add(fmt::Fmt(pick({"- Signalling voltages (frequency=%f Hz) with magnitudes exceeding %f V",
                       "- Rundsteuersignale (Frequenz=%f Hz, Schwelle = %f V)"},
                      language),
                 in.signallingFrequency, in.signallingThreshold));
    // The storage interval is printed as a float in seconds. The flicker interval below is an
    // integer, printed with %i.
    add(fmt::Fmt(pick({"The following values were recorded with resolution of %f s:",
                       "Die folgenden Me\xDFwerte wurden mit einer Aufl\xF6sung von %f s gespeichert:"},
                      language),
                 in.storageInterval));
    add(pick({"- R.M.S. values of line voltages and zero one",
              "- Effektivwerte der Leiterspannungen sowie der Spannung im Nullleiter"},
             language));
    add(pick({"- Phases of line voltages", "- Phasenlage der Spannungen"}, language));
    add(pick({"- R.M.S. values of line currents", "- Effektivwerte der Str\xF6me"}, language));
    add(pick({"- Active, reactive and apparent power, power factor",
              "- Wirk-, Blind- und Scheinleistugen, Leistungsfaktoren"},
             language));
    add(pick(
        {"- Voltage and current harmonics up to 40th", "- Oberschwingungen der Spannungen und der Str\xF6me bis  40"},
        language));
    add(pick({"- Positive, negative and zero sequences of the line voltages as well as unbalance factor",
              "- Mit-, Gegen- und Nullkomponente der Spannung sowie Unsymmetrie"},
             language));
    add(pick({"The following values were recorded with resolution of 10 ms:",
              "Mit der Aufl\xF6sung von of 10 ms wurden folgenden Werte gespeichert:"},
             language));
    add(pick({"- R.M.S. values of line voltages", "- Effektivwerte der Spannungen"}, language));
    add(fmt::Fmt(pick({"The following values were recorded with resolution of %i s",
                       "Folgende Signale wurden mit der Aufl\xF6sung von  %i s gemessen"},
                      language),
                 in.flickerInterval));
    add(pick({"- Pst values of line voltages and zero one",
              "- Pst-Werte der Leiterspannungen und der Spannung im Nullleiter"},
             language));
    blank();
    add(fmt::Fmt(pick({"Reference voltage is %f V", "Referenzspannung ist %f V"}, language), in.referenceVoltage));
    blank();
    // waveformChannels 1, 2 and 3 select voltages, currents or both. Any other value, 0 included,
    // adds no line.
    switch (para.waveformChannels) {
    case 1:
        add(pick({"The sampling values of voltages were recorded", "Die Abtastwerte der Spannungen wurden gespeichert"},
                 language));
        break;
    case 2:
        add(pick({"The sampling values of currents were recorded", "Die Abtastwerte der Str\xF6me wurden gespeichert"},
                 language));
        break;
    case 3:
        add(pick({"The sampling values of voltages and currents were recorded",
                  "Die Abtastwerte der Str\xF6me und Spannungen wurden gespeichert"},
                 language));
        break;
    default:
        break;
    }
    // Both trigger counts are scaled by 0.2 into seconds, the pre-trigger with its sign flipped.
    // For example, preTrigger 5 gives -1 s and postTrigger 10 gives 2 s.
    add(fmt::Fmt(pick({"Pre-trigerring %f s, post-trigerring %f s, sampling frequency %f",
                       "Pre-trigerring %f s, post-trigerring %f s, Abtastfrequenz %f"},
                      language),
                 -0.2 * para.preTrigger, 0.2 * para.postTrigger, in.samplingFrequency));
    // The heading appears when either condition is set, followed by one line for each condition
    // that is set.
    if (para.manualTrigger != 0 || para.samplingInputsOn != 0)
        add(pick({"The waveforms of input signals were recorded according to",
                  "Abtastwerte wurden mit folgenden Bediengungen gespeichert:"},
                 language));
    // The manual-trigger line is the same English text in both languages.
    if (para.manualTrigger != 0) add("- manual trigerring");
    if (para.samplingInputsOn != 0) add(pick({"- external digital signals", "- Externe Digitale Signale"}, language));
    blank();
    add(kRule);
    // German closes with a blank line and two more rules after the first rule.
    if (!en) {
        blank();
        add(kRule);
        add(kRule);
    }
    return lines;
}

}  // namespace viewer
