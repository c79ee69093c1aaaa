// The German label file: the English labels of the resource tables with
// their German texts (Latin-1). Labels that read the same in both languages
// (units, phase names, symbols) stay as they are.
#include <map>
#include <sstream>
#include <string>

#include "viewer/language/german_labels.h"
#include "viewer/language/label_files.h"

namespace viewer {

// Maps an English label text to its German text. A key matches only when it is identical to the
// text after the kind and numbers on a line of the English label file, escapes included. The map
// is a function-local static, built on the first call and shared by every later call through the
// returned reference.
const std::map<std::string, std::string>& germanTexts() {
    // A hex escape takes in every hex digit that follows it, so a literal is split after the
    // escape wherever the next letter is a hex digit. Splitting it keeps the next character as a
    // plain letter. Were a key listed twice, the map would keep only its first entry.
    static const std::map<std::string, std::string> texts = {
        {"After the event / ms", "Nach dem Ereignis / ms"},
        {"All phases", "Alle Phasen"},
        {"Analysis", "Analyse"},
        {"Before the event / ms", "Vor dem Ereignis / ms"},
        {"Black", "Schwarz"},
        {"Black cursor", "Schwarzer Cursor"},
        {"Blue", "Blau"},
        {"Cancel", "Abbrechen"},
        {"Close",
         "Schlie\xDF"
         "en"},
        {"Colour", "Farbe"},
        {"Combined plot", "Kombinierte Darstellung"},
        {"Conditions", "Bedingungen"},
        {"Connected points", "Verbundene Punkte"},
        {"Contents to copy", "Zu kopierende Daten"},
        {"Copy", "Kopieren"},
        {"Copy to hard disk...", "Auf die Festplatte kopieren..."},
        {"Create sub-project", "Teilprojekt erstellen"},
        {"Create template", "Vorlage erstellen"},
        {"Cumulative histogram", "Summenh\xE4ufigkeit"},
        {"Currents", "Str\xF6me"},
        {"Cursors", "Cursor"},
        {"Custom", "Benutzerdefiniert"},
        {"Dark blue", "Dunkelblau"},
        {"Dark cyan", "Dunkelcyan"},
        {"Dark green", "Dunkelgr\xFCn"},
        {"Dark magenta", "Dunkelmagenta"},
        {"Dark red", "Dunkelrot"},
        {"Dark yellow", "Dunkelgelb"},
        {"Dashed", "Gestrichelt"},
        {"Data", "Daten"},
        {"Date with time", "Datum mit Uhrzeit"},
        {"Decimal comma", "Dezimalkomma"},
        {"Description", "Beschreibung"},
        {"Difference", "Differenz"},
        {"Dips",
         "Einbr\xFC"
         "che"},
        {"Dips and swells",
         "Einbr\xFC"
         "che und \xDC"
         "berh\xF6hungen"},
        {"Dotted", "Punktiert"},
        {"Dotted empty square", "Punktiertes leeres Quadrat"},
        {"Duration", "Dauer"},
        {"EN 50160 detail", "EN 50160 Detail"},
        {"EN 50160 protocol", "EN 50160 Protokoll"},
        {"Empty circle", "Leerer Kreis"},
        {"Empty square", "Leeres Quadrat"},
        {"Event files", "Ereignisdateien"},
        {"Events", "Ereignisse"},
        {"Events with r.m.s. values", "Ereignisse mit Effektivwerten"},
        {"Events with sample values", "Ereignisse mit Abtastwerten"},
        {"Export all values...", "Alle Werte exportieren..."},
        {"Export as text...", "Als Text exportieren..."},
        {"Export plotted values...", "Dargestellte Werte exportieren..."},
        {"Fat line", "Dicke Linie"},
        {"First date", "Erstes Datum"},
        {"First item",
         "Erste Gr\xF6\xDF"
         "e"},
        {"First record", "Erster Datensatz"},
        {"First time", "Erste Uhrzeit"},
        {"Frequency 48-53 Hz", "Frequenz 48-53 Hz"},
        {"Frequency 48-54 Hz", "Frequenz 48-54 Hz"},
        {"Frequency 49.5-50.5 Hz", "Frequenz 49,5-50,5 Hz"},
        {"Full-period r.m.s.", "Vollperioden-Effektivwerte"},
        {"Graph texts", "Grafiktexte"},
        {"Green", "Gr\xFCn"},
        {"Grey", "Grau"},
        {"Half-wave values", "Halbwellenwerte"},
        {"Harmonics", "Oberschwingungen"},
        {"Harmonics UL1", "Oberschwingungen UL1"},
        {"Harmonics UL2", "Oberschwingungen UL2"},
        {"Harmonics UL3", "Oberschwingungen UL3"},
        {"Harmonics spectrum", "Oberschwingungsspektrum"},
        {"Histogram", "Histogramm"},
        {"Inputs", "Eing\xE4nge"},
        {"Insert", "Einf\xFCgen"},
        {"Insert as object", "Als Objekt einf\xFCgen"},
        {"Insert currents", "Str\xF6me einf\xFCgen"},
        {"Insert voltages", "Spannungen einf\xFCgen"},
        {"Item",
         "Gr\xF6\xDF"
         "e"},
        // The statistics table's column heading, its escapes as the label file writes them.
        {"KD factor\\ep100lMinimum\\ep200l5% value\\ep300lAverage\\ep400l95% value\\ep500l99% value\\ep600lMaximum",
         "KD-Faktor\\ep100lMinimum\\ep200l5%-Wert\\ep300lMittelwert\\ep400l95%-Wert\\ep500l99%-Wert\\ep600lMaximum"},
        {"Kind of analysis", "Art der Analyse"},
        {"Language", "Sprache"},
        {"Language...", "Sprache..."},
        {"Last date", "Letztes Datum"},
        {"Last record", "Letzter Datensatz"},
        {"Last time", "Letzte Uhrzeit"},
        {"Light grey", "Hellgrau"},
        {"Limits", "Grenzen"},
        {"Line style", "Linienart"},
        {"Load report", "Bericht laden"},
        {"None", "Keiner"},
        {"Online view", "Online-Ansicht"},
        {"Open",
         "\xD6"
         "ffnen"},
        {"Open project...",
         "Projekt \xF6"
         "ffnen..."},
        {"Operation", "Verkn\xFCpfung"},
        {"Options", "Optionen"},
        {"Order", "Ordnung"},
        {"Output", "Ausgabe"},
        {"Parent and child projects", "Haupt- und Unterprojekte"},
        {"Place", "Ort"},
        {"Plot", "Darstellung"},
        {"Plot style", "Darstellungsart"},
        {"Plotted", "Dargestellt"},
        {"Point frequency", "Punktabstand"},
        {"Point style", "Punktart"},
        {"Print", "Drucken"},
        {"Project", "Projekt"},
        {"Project description", "Projektbeschreibung"},
        {"Projects", "Projekte"},
        {"Protocol", "Protokoll"},
        {"Quantities",
         "Messgr\xF6\xDF"
         "en"},
        {"Quit", "Beenden"},
        {"R.m.s. events", "Effektivwert-Ereignisse"},
        {"R.m.s. values", "Effektivwerte"},
        {"R.m.s. voltage", "Effektivwert der Spannung"},
        {"Rated plot", "Normierte Darstellung"},
        {"Record", "Datensatz"},
        {"Record shown", "Angezeigter Datensatz"},
        {"Red", "Rot"},
        {"Red cursor", "Roter Cursor"},
        {"Refresh", "Aktualisieren"},
        {"Report", "Bericht"},
        {"Report options", "Berichtsoptionen"},
        {"Residual voltage against duration",
         "Restspannung \xFC"
         "ber der Dauer"},
        {"Resolution", "Aufl\xF6sung"},
        {"Restore",
         "Zur\xFC"
         "cksetzen"},
        {"Results", "Ergebnisse"},
        {"Results table", "Ergebnistabelle"},
        {"Save as bitmap...", "Als Bitmap speichern..."},
        {"Scatter", "Punkte"},
        {"Second item",
         "Zweite Gr\xF6\xDF"
         "e"},
        {"Signalling", "Rundsteuersignale"},
        {"Single event", "Einzelereignis"},
        {"Small cross", "Kleines Kreuz"},
        {"Solid", "Durchgezogen"},
        {"Solid circle", "Voller Kreis"},
        {"Solid square", "Volles Quadrat"},
        {"Statistics", "Statistik"},
        {"Sub-project", "Teilprojekt"},
        {"Sub-project...", "Teilprojekt..."},
        {"Thin line", "D\xFCnne Linie"},
        {"Threshold / %", "Schwelle / %"},
        {"Time of maximum", "Zeitpunkt des Maximums"},
        {"Time of minimum", "Zeitpunkt des Minimums"},
        {"Time overview",
         "Zeit\xFC"
         "bersicht"},
        {"Time plot", "Zeitplot"},
        {"Title", "Titel"},
        {"Unbalance", "Unsymmetrie"},
        {"Values", "Werte"},
        {"Vector diagrams", "Zeigerdiagramme"},
        {"Vertical bars", "Senkrechte Balken"},
        {"Voltage / current", "Spannung / Strom"},
        {"Voltage UL1", "Spannung UL1"},
        {"Voltage UL2", "Spannung UL2"},
        {"Voltage UL3", "Spannung UL3"},
        {"Voltages", "Spannungen"},
        {"Waveform events", "Abtastwerte"},
        {"Whole project", "Ganzes Projekt"},
        {"X-axis name", "Name der X-Achse"},
        {"Y axis", "Y-Achse"},
        {"Y-axis name", "Name der Y-Achse"},
        {"Yellow", "Gelb"},
        {"Zoom with the mouse", "Zoom mit der Maus"},
        {"phi I1 / deg", "phi I1 / Grad"},
        {"phi I2 / deg", "phi I2 / Grad"},
        {"phi I3 / deg", "phi I3 / Grad"},
        {"phi U1 / deg", "phi U1 / Grad"},
        {"phi U2 / deg", "phi U2 / Grad"},
        {"phi U3 / deg", "phi U3 / Grad"},
    };
    // The same object is returned to every caller.
    return texts;
}

// Builds the German label file line by line from the English one. Only the label text at the end
// of a line is replaced. Lines whose text has no entry are copied as they stand, so untranslated
// labels stay English. Every line of the output ends in a newline, the last one included.
std::string germanLabelFile() {
    const auto& texts = germanTexts();
    std::istringstream english(englishLabelFile());
    std::string out, line;
    while (std::getline(english, line)) {
        // The text follows the kind and its numbers: 1 for panels, 3 for items, 2 otherwise.
        const int numbers = line.rfind("panel ", 0) == 0 ? 1 : line.rfind("item ", 0) == 0 ? 3 : 2;
        size_t at = 0;
        // The loop skips past numbers + 1 spaces, the one after the kind and one after each
        // number. Example: "panel 7 Options" has numbers 1: at becomes 6, then 8, and the text is
        // "Options".
        for (int i = 0; i <= numbers; ++i) at = line.find(' ', at) + 1;
        // The text runs to the end of the line, so labels that contain spaces are looked up whole.
        auto it = texts.find(line.substr(at));
        // The kind and numbers are kept as they are; only the text after them is replaced.
        out += (it == texts.end() ? line : line.substr(0, at) + it->second) + "\n";
    }
    return out;
}

}  // namespace viewer
