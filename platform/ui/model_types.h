#pragma once
// The state the model keeps for panels, controls, graphs and menu bars. The
// same structs are handed to a front end as snapshots (view.h).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ui {

using Value = std::variant<int, double, std::string>;

enum class CtrlKind {
    Numeric,
    String,
    TextMessage,
    TextBox,
    CommandButton,
    Toggle,
    BinarySwitch,
    Led,
    Ring,
    ListBox,
    Checklist,
    Slider,
    Picture,
    Timer,
    Canvas,
    Graph,
    Tab,
};
const char* kindName(CtrlKind kind);

enum class DataType { Int, Double, String };

struct Rect {
    int top = 0, left = 0, height = 20, width = 100;
};

struct ListItem {
    std::string label;  // verbatim, escapes included
    Value value = 0;
    bool checked = false;
    // The resource item this one still shows (its position in the resource),
    // -1 once the program inserted or relabelled it: localisation relabels
    // only the resource's own items.
    int resourceItem = -1;
};

// LED colours (0xRRGGBB): lit while the value is non-zero.
inline constexpr int kLedOnColor = 0x00C800, kLedOffColor = 0x3C3C3C;

struct TimerState {
    double interval = 1.0;  // seconds
    bool enabled = true;
    long long ticks = 0;
};

enum class PlotKind { Y, XY, Line, Rectangle, Oval, Text };

struct Plot {
    int handle = 0;
    PlotKind kind = PlotKind::Y;
    std::shared_ptr<const std::vector<double>> x, y;  // Y plots have no x
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // line, rectangle, oval, text origin
    std::string text, font;
    int color = 0, fillColor = 0;
    bool transparentFill = true;  // rectangles, ovals, text background
    int plotStyle = 0, pointStyle = 0, lineStyle = 0, pointFrequency = 1;
};

struct AxisLabel {
    std::string text;
    double value = 0;
};

struct Axis {
    bool autoscale = true;
    double min = 0, max = 10;  // the manual range
    int divisions = 10;
    std::string name;
    bool useLabelStrings = false;
    std::vector<AxisLabel> labels;
    bool labelsVisible = true;  // false: the axis draws no tick labels (its name stays)
};

enum class CursorMode { Free, SnapToPoint };

struct Cursor {
    double x = 0, y = 0;
    int color = 0, crossHairStyle = 0, pointStyle = 0;
    CursorMode mode = CursorMode::Free;
    int plot = 0, pointIndex = -1;  // snap mode
};

struct Graph {
    std::vector<Plot> plots;  // drawing order: last is in front
    Axis x, y;
    int numCursors = 0;  // up to 4
    std::array<Cursor, 4> cursors{};
    int activeCursor = 1;
    bool yLabelScaling = false;
    int yLabelExponent = 0;
    // Relative to the control. Until the program sets it, a front end lays
    // the plot area out itself (the control less the room of its title, tick
    // labels and axis names) and reports it back; headless it stays as here.
    Rect plotArea{10, 40, 200, 300};
    bool plotAreaSet = false;
    int color = 0xFFFFFF;
};

struct Control {
    int number = 0;
    CtrlKind kind = CtrlKind::Numeric;
    DataType type = DataType::Int;
    std::string label;
    Value value = 0;                 // numeric, string, switch, LED, slider
    double min = 0, max = 0;         // kept as set, also when max < min
    int maxLength = 0;               // strings; 0 = no limit
    std::vector<ListItem> items;     // ring, list box, checklist
    int index = -1;                  // current item, -1 when empty
    int pointerItem = -1;            // lists: the row under the pointer at the last right click, -1 for none
    std::vector<std::string> lines;  // text box
    bool dimmed = false, visible = true;
    Rect rect;
    std::string callback;
    void* callbackData = nullptr;
    TimerState timer;
    std::string image;  // picture: the file shown, "" = nothing
    Graph graph;
    std::vector<int> sheets;  // tab control: the panels of its tabs
    int activeSheet = 0;
    int precision = -1;                                  // numerics: decimals shown, -1 = as many as the value needs
    bool fixedWidth = false;                             // text boxes: column text, drawn in a fixed-width font
    int onColor = kLedOnColor, offColor = kLedOffColor;  // LEDs
};

struct MenuItem {
    int id = 0;
    int menu = 0;  // the menu that holds it; 0 for a menu on the bar
    bool isMenu = false;
    std::string name, callback;
    bool dimmed = false, checked = false;
};

struct MenuBar {
    int handle = 0;
    std::string file;
    int resourceId = 0;
    int panel = 0;  // the panel it belongs to, 0 if loaded alone
    std::vector<MenuItem> items;
};

struct Panel {
    int handle = 0;
    std::string file;
    int resourceId = 0;
    int parent = 0;
    std::string title, callback;
    void* callbackData = nullptr;
    bool visible = false;
    int menuBar = 0;
    int activeCtrl = 0;
    int closeControl = 0;   // the Cancel or Close button that Esc presses, 0 for none
    int acceptControl = 0;  // the OK button Return presses, 0 for none
    int look = 0;           // accepted and kept, no effect headless
    std::map<int, Control> controls;
};

}  // namespace ui
