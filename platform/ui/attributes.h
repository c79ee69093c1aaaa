#pragma once
// Attribute numbers for the Set/Get...Attribute operations. The numbers the
// programs use literally (601, 1153, 1155, 1301, 1302) are kept.
namespace ui {

// Panels
constexpr int ATTR_TITLE = 1;
constexpr int ATTR_PANEL_VISIBLE = 2;
constexpr int ATTR_CONFORM_TO_SYSTEM = 601;  // the panel "look"; kept, no effect

// Controls
constexpr int ATTR_DIMMED = 10;
constexpr int ATTR_VISIBLE = 11;
constexpr int ATTR_LABEL_TEXT = 12;  // the control's label; a graph's title
constexpr int ATTR_TOP = 13;
constexpr int ATTR_LEFT = 14;
constexpr int ATTR_HEIGHT = 15;
constexpr int ATTR_WIDTH = 16;
constexpr int ATTR_MIN_VALUE = 17;
constexpr int ATTR_MAX_VALUE = 18;
constexpr int ATTR_MAX_ENTRY_LENGTH = 19;
constexpr int ATTR_INTERVAL = 20;  // timers, seconds
constexpr int ATTR_ENABLED = 21;   // timers
constexpr int ATTR_CALLBACK_NAME = 22;
constexpr int ATTR_LABEL_LENGTH = 23;
constexpr int ATTR_CTRL_INDEX = 24;
constexpr int ATTR_NUM_ITEMS = 25;

// Graphs
constexpr int ATTR_XNAME = 100;
constexpr int ATTR_YNAME = 101;
constexpr int ATTR_YNAME_LENGTH = 102;
constexpr int ATTR_XDIVISIONS = 103;
constexpr int ATTR_YDIVISIONS = 104;
constexpr int ATTR_XUSE_LABEL_STRINGS = 105;
constexpr int ATTR_YUSE_LABEL_STRINGS = 106;
constexpr int ATTR_PLOT_AREA_TOP = 107;
constexpr int ATTR_PLOT_AREA_LEFT = 108;
constexpr int ATTR_PLOT_AREA_HEIGHT = 109;
constexpr int ATTR_PLOT_AREA_WIDTH = 110;
constexpr int ATTR_NUM_CURSORS = 111;
constexpr int ATTR_ACTIVE_CURSOR = 112;
constexpr int ATTR_GRAPH_BGCOLOR = 113;
constexpr int ATTR_XLABEL_VISIBLE = 114;  // tick labels of the axis shown: 1/0
constexpr int ATTR_YLABEL_VISIBLE = 115;
constexpr int ATTR_YFORMAT_SCALING = 1153;   // Y labels scaled by a power of ten: on/off
constexpr int ATTR_YFORMAT_EXPONENT = 1155;  // that power: labels show max(0, -p) decimals

// Plots
constexpr int ATTR_TRACE_COLOR = 200;
constexpr int ATTR_PLOT_STYLE = 201;
constexpr int ATTR_LINE_STYLE = 202;
constexpr int ATTR_TRACE_POINT_STYLE = 203;
constexpr int ATTR_POINT_FREQUENCY = 204;
constexpr int ATTR_PLOT_ZPLANE_POSITION = 205;  // 0 brings the plot to the front
constexpr int ATTR_NUM_POINTS = 206;

// Cursors
constexpr int ATTR_CURSOR_COLOR = 300;
constexpr int ATTR_CROSS_HAIR_STYLE = 301;
constexpr int ATTR_CURSOR_POINT_STYLE = 302;
constexpr int ATTR_CURSOR_MODE = 303;

// Menu items
constexpr int ATTR_MENU_DIMMED = 400;
constexpr int ATTR_CHECKED = 401;
constexpr int ATTR_ITEM_NAME = 402;

// Printing
constexpr int ATTR_PRINT_AREA_WIDTH = 1301;   // -1 = fit the page
constexpr int ATTR_PRINT_AREA_HEIGHT = 1302;  // 0 = keep the aspect ratio

// Values of the graph and cursor attributes.
constexpr int VAL_MANUAL = 0;
constexpr int VAL_AUTOSCALE = 1;
constexpr int VAL_LOCK = 2;  // keep the current range
constexpr int VAL_XAXIS = 0;
constexpr int VAL_LEFT_YAXIS = 1;

constexpr int VAL_THIN_LINE = 0;
constexpr int VAL_CONNECTED_POINTS = 1;
constexpr int VAL_SCATTER = 2;
constexpr int VAL_VERTICAL_BAR = 3;
constexpr int VAL_FAT_LINE = 4;

constexpr int VAL_NO_POINT = 0;
constexpr int VAL_SOLID_CIRCLE = 1;
constexpr int VAL_EMPTY_CIRCLE = 2;
constexpr int VAL_SMALL_CROSS = 3;
constexpr int VAL_DOTTED_EMPTY_SQUARE = 4;
constexpr int VAL_SOLID_SQUARE = 5;
constexpr int VAL_EMPTY_SQUARE = 6;

constexpr int VAL_SOLID = 0;
constexpr int VAL_DASH = 1;
constexpr int VAL_DOT = 2;

constexpr int VAL_NO_CROSS = 0;
constexpr int VAL_VERTICAL_LINE = 1;
constexpr int VAL_HORIZONTAL_LINE = 2;
constexpr int VAL_LONG_CROSS = 3;
constexpr int VAL_SHORT_CROSS = 4;

constexpr int VAL_FREE_FORM = 0;
constexpr int VAL_SNAP_TO_POINT = 1;

constexpr int VAL_TRANSPARENT = 0x1000000;
constexpr int VAL_BLACK = 0x000000;
constexpr int VAL_WHITE = 0xFFFFFF;
constexpr int VAL_RED = 0xFF0000;
constexpr int VAL_GREEN = 0x00FF00;
constexpr int VAL_BLUE = 0x0000FF;

}  // namespace ui
