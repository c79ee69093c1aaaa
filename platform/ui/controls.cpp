/*
 * Reads and writes control values and attributes in the shared model. Each public call opens a
 * Txn, looks up the control, reads or changes its fields, and on success records a change kind
 * with t.changed. Values travel as Value variants: list controls map values to items, text boxes
 * store lines, and other kinds keep one value converted to the control's data type. Numeric
 * attributes go through one setter and one getter as doubles, and attributes they do not handle go
 * to the graph helpers for graph controls.
 */
#include "platform/ui/controls.h"

#include <sstream>

#include "platform/fileio/fileio.h"
#include "platform/ui/attributes.h"
#include "platform/ui/graph_attributes.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"
#include "platform/ui/value.h"

namespace ui {

using detail::Txn;

namespace {

// Writes by control kind: lists select a matching item, text boxes append, string kinds truncate
// to maxLength, numeric kinds convert. Any other kind, or a number given for a string kind or the
// reverse, returns UIE_WRONG_KIND and changes nothing.
int setValue(int panel, int control, const Value& v) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    bool number = detail::isNumber(v);
    if (detail::isList(c->kind)) {
        // The search starts at item 0, so when several items carry the same value the first one is
        // selected.
        for (size_t i = 0; i < c->items.size(); ++i)
            if (detail::sameValue(c->items[i].value, v)) {
                c->index = static_cast<int>(i);
                t.changed(ChangeKind::ControlValue, panel, control);
                return UIE_NO_ERROR;
            }
        // With no match the index stays as it was and no change is recorded.
        return UIE_VALUE_NOT_FOUND;
    }
    if (c->kind == CtrlKind::TextBox) {
        if (number) return UIE_WRONG_KIND;
        std::istringstream in(std::get<std::string>(v));
        std::string piece;
        bool first = true;
        // Appending "b\nc" to lines {"a"}: the first piece joins the last line, giving {"ab"},
        // then "c" starts a new line, giving {"ab","c"}. An empty string adds no lines but still
        // records a change.
        while (std::getline(in, piece)) {
            if (first && !c->lines.empty())
                c->lines.back() += piece;
            else
                c->lines.push_back(piece);
            first = false;
        }
        // getline drops a trailing line feed, so an empty line is added for it. Appending "x\n" to
        // {} gives {"x",""}, and the next append continues that empty line.
        if (!std::get<std::string>(v).empty() && std::get<std::string>(v).back() == '\n') c->lines.emplace_back();
        t.changed(ChangeKind::TextBoxLines, panel, control);
        return UIE_NO_ERROR;
    }
    if (detail::hasStringValue(*c)) {
        if (number) return UIE_WRONG_KIND;
        std::string s = std::get<std::string>(v);
        // A maxLength of 0 or less means no limit; with 5, "abcdefg" is stored as "abcde".
        if (c->maxLength > 0 && s.size() > static_cast<size_t>(c->maxLength)) s.resize(c->maxLength);
        c->value = s;
    } else if (detail::isNumeric(c->kind)) {
        if (!number) return UIE_WRONG_KIND;
        // Numeric and slider controls convert to their declared data type; other numeric kinds
        // store an Int.
        c->value =
            detail::asType(c->kind == CtrlKind::Numeric || c->kind == CtrlKind::Slider ? c->type : DataType::Int, v);
    } else {
        return UIE_WRONG_KIND;
    }
    t.changed(ChangeKind::ControlValue, panel, control);
    return UIE_NO_ERROR;
}

// Reads into out: the selected item's value for lists, the text-box lines joined by line feeds, or
// the stored value for string and numeric kinds.
int getValue(int panel, int control, Value& out) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    if (detail::isList(c->kind)) {
        // A negative index, or one past the last item as in an empty list, reports UIE_INDEX_RANGE
        // instead of a value.
        if (c->index < 0 || c->index >= static_cast<int>(c->items.size())) return UIE_INDEX_RANGE;
        out = c->items[c->index].value;
        return UIE_NO_ERROR;
    }
    if (c->kind == CtrlKind::TextBox) {
        std::string all;
        for (size_t i = 0; i < c->lines.size(); ++i) {
            // Separators go only between lines, so {"ab","c"} reads as "ab\nc" and a trailing
            // empty line gives a trailing line feed.
            if (i) all += '\n';
            all += c->lines[i];
        }
        out = all;
        return UIE_NO_ERROR;
    }
    if (detail::hasStringValue(*c) || detail::isNumeric(c->kind)) {
        out = c->value;
        return UIE_NO_ERROR;
    }
    return UIE_WRONG_KIND;
}

template <class T>
int getNumber(int panel, int control, T& value) {
    Value v;
    int status = getValue(panel, control, v);
    if (status < 0) return status;
    if (!detail::isNumber(v)) return UIE_WRONG_KIND;
    if constexpr (std::is_same_v<T, int>)
        value = detail::toInt(v);
    else
        value = static_cast<T>(detail::toDouble(v));
    return UIE_NO_ERROR;
}

// Numeric attributes of every control, as doubles.
int setNumber(Control& c, int attribute, double v) {
    // The integer form truncates toward zero, so 2.9 sets a width of 2 and 0.5 counts as false for
    // ATTR_DIMMED or ATTR_VISIBLE.
    int i = static_cast<int>(v);
    switch (attribute) {
    case ATTR_DIMMED:
        c.dimmed = i != 0;
        return UIE_NO_ERROR;
    case ATTR_VISIBLE:
        c.visible = i != 0;
        return UIE_NO_ERROR;
    case ATTR_TOP:
        c.rect.top = i;
        return UIE_NO_ERROR;
    case ATTR_LEFT:
        c.rect.left = i;
        return UIE_NO_ERROR;
    case ATTR_HEIGHT:
        c.rect.height = i;
        return UIE_NO_ERROR;
    case ATTR_WIDTH:
        c.rect.width = i;
        return UIE_NO_ERROR;
    case ATTR_MIN_VALUE:
        c.min = v;
        return UIE_NO_ERROR;
    case ATTR_MAX_VALUE:
        c.max = v;
        return UIE_NO_ERROR;
    case ATTR_MAX_ENTRY_LENGTH:
        c.maxLength = i;
        return UIE_NO_ERROR;
    case ATTR_CTRL_INDEX:
        if (!detail::isList(c.kind)) return UIE_WRONG_KIND;
        // The index must name an existing item, so an empty list rejects every index.
        if (i < 0 || i >= static_cast<int>(c.items.size())) return UIE_INDEX_RANGE;
        c.index = i;
        return UIE_NO_ERROR;
    case ATTR_INTERVAL:
        if (c.kind != CtrlKind::Timer) return UIE_WRONG_KIND;
        // Written as !(v > 0) so that NaN is refused along with zero and negative intervals.
        if (!(v > 0)) return UIE_BAD_VALUE;
        c.timer.interval = v;
        return UIE_NO_ERROR;
    case ATTR_ENABLED:
        if (c.kind != CtrlKind::Timer) return UIE_WRONG_KIND;
        c.timer.enabled = i != 0;
        return UIE_NO_ERROR;
    default:
        // Attributes not listed here go to the graph helpers for graph controls and are
        // UIE_BAD_ATTRIBUTE for every other kind.
        if (c.kind == CtrlKind::Graph) return detail::setGraphNumber(c.graph, attribute, v);
        return UIE_BAD_ATTRIBUTE;
    }
}

int getNumber(const Control& c, int attribute, double& v) {
    switch (attribute) {
    case ATTR_DIMMED:
        v = c.dimmed;
        return UIE_NO_ERROR;
    case ATTR_VISIBLE:
        v = c.visible;
        return UIE_NO_ERROR;
    case ATTR_TOP:
        v = c.rect.top;
        return UIE_NO_ERROR;
    case ATTR_LEFT:
        v = c.rect.left;
        return UIE_NO_ERROR;
    case ATTR_HEIGHT:
        v = c.rect.height;
        return UIE_NO_ERROR;
    case ATTR_WIDTH:
        v = c.rect.width;
        return UIE_NO_ERROR;
    case ATTR_MIN_VALUE:
        v = c.min;
        return UIE_NO_ERROR;
    case ATTR_MAX_VALUE:
        v = c.max;
        return UIE_NO_ERROR;
    case ATTR_MAX_ENTRY_LENGTH:
        v = c.maxLength;
        return UIE_NO_ERROR;
    // Label length is only readable; setNumber has no case for it.
    case ATTR_LABEL_LENGTH:
        v = static_cast<double>(c.label.size());
        return UIE_NO_ERROR;
    case ATTR_CTRL_INDEX:
        if (!detail::isList(c.kind)) return UIE_WRONG_KIND;
        v = c.index;
        return UIE_NO_ERROR;
    case ATTR_NUM_ITEMS:
        if (!detail::isList(c.kind)) return UIE_WRONG_KIND;
        v = static_cast<double>(c.items.size());
        return UIE_NO_ERROR;
    case ATTR_INTERVAL:
        if (c.kind != CtrlKind::Timer) return UIE_WRONG_KIND;
        v = c.timer.interval;
        return UIE_NO_ERROR;
    case ATTR_ENABLED:
        if (c.kind != CtrlKind::Timer) return UIE_WRONG_KIND;
        v = c.timer.enabled;
        return UIE_NO_ERROR;
    default:
        if (c.kind == CtrlKind::Graph) return detail::getGraphNumber(c.graph, attribute, v);
        return UIE_BAD_ATTRIBUTE;
    }
}

int setNumberAttribute(int panel, int control, int attribute, double v) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    status = setNumber(*c, attribute, v);
    // Only a successful set records a change. On a graph, attributes numbered 100 and up count as
    // axis changes; everything else counts as a control-attribute change.
    if (status >= 0)
        t.changed(c->kind == CtrlKind::Graph && attribute >= 100 ? ChangeKind::GraphAxes : ChangeKind::ControlAttribute,
                  panel, control);
    return status;
}

int getNumberAttribute(int panel, int control, int attribute, double& v) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    return getNumber(*c, attribute, v);
}

}  // namespace

int SetCtrlVal(int panel, int control, int value) { return setValue(panel, control, value); }
int SetCtrlVal(int panel, int control, double value) { return setValue(panel, control, value); }
int SetCtrlVal(int panel, int control, const std::string& value) { return setValue(panel, control, value); }

int GetCtrlVal(int panel, int control, int& value) { return getNumber(panel, control, value); }
int GetCtrlVal(int panel, int control, double& value) { return getNumber(panel, control, value); }
int GetCtrlVal(int panel, int control, float& value) { return getNumber(panel, control, value); }

// A numeric value cannot be read as a string, so UIE_WRONG_KIND is returned and value is left
// unchanged.
int GetCtrlVal(int panel, int control, std::string& value) {
    Value v;
    int status = getValue(panel, control, v);
    if (status < 0) return status;
    if (detail::isNumber(v)) return UIE_WRONG_KIND;
    value = std::get<std::string>(v);
    return UIE_NO_ERROR;
}

// The status is dropped, so on failure the empty initial string is returned.
std::string ctrlText(int panel, int control) {
    std::string value;
    GetCtrlVal(panel, control, value);
    return value;
}

namespace {

template <class T>
T ctrlNumber(int panel, int control, T fallback) {
    T value = fallback;
    // Any negative status returns fallback, whatever GetCtrlVal left in value.
    return GetCtrlVal(panel, control, value) < 0 ? fallback : value;
}

}  // namespace

int ctrlInt(int panel, int control, int fallback) { return ctrlNumber(panel, control, fallback); }
double ctrlDouble(int panel, int control, double fallback) { return ctrlNumber(panel, control, fallback); }
float ctrlFloat(int panel, int control, float fallback) { return ctrlNumber(panel, control, fallback); }

int SetCtrlAttribute(int panel, int control, int attribute, int value) {
    return setNumberAttribute(panel, control, attribute, value);
}

int SetCtrlAttribute(int panel, int control, int attribute, double value) {
    return setNumberAttribute(panel, control, attribute, value);
}

// Label text and callback name record a control-attribute change. Axis names apply only to graphs
// and record an axis change instead.
int SetCtrlAttribute(int panel, int control, int attribute, const std::string& value) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    switch (attribute) {
    case ATTR_LABEL_TEXT:
        c->label = value;
        break;
    case ATTR_CALLBACK_NAME:
        // Only the name is stored; CallCtrlCallback resolves it through findCallback when the
        // callback is invoked.
        c->callback = value;
        break;
    case ATTR_XNAME:
    case ATTR_YNAME:
        if (c->kind != CtrlKind::Graph) return UIE_WRONG_KIND;
        (attribute == ATTR_XNAME ? c->graph.x : c->graph.y).name = value;
        t.changed(ChangeKind::GraphAxes, panel, control);
        return UIE_NO_ERROR;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    t.changed(ChangeKind::ControlAttribute, panel, control);
    return UIE_NO_ERROR;
}

// Read as a double and truncated, so an interval of 0.25 reads back as 0.
int GetCtrlAttribute(int panel, int control, int attribute, int& value) {
    double v = 0;
    int status = getNumberAttribute(panel, control, attribute, v);
    if (status >= 0) value = static_cast<int>(v);
    return status;
}

int GetCtrlAttribute(int panel, int control, int attribute, double& value) {
    return getNumberAttribute(panel, control, attribute, value);
}

int GetCtrlAttribute(int panel, int control, int attribute, std::string& value) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    switch (attribute) {
    case ATTR_LABEL_TEXT:
        value = c->label;
        return UIE_NO_ERROR;
    case ATTR_CALLBACK_NAME:
        value = c->callback;
        return UIE_NO_ERROR;
    case ATTR_XNAME:
    case ATTR_YNAME:
        if (c->kind != CtrlKind::Graph) return UIE_WRONG_KIND;
        value = (attribute == ATTR_XNAME ? c->graph.x : c->graph.y).name;
        return UIE_NO_ERROR;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// Each control is set in its own transaction, so controls changed before a failing one stay
// changed.
int SetAttributeForCtrls(int panel, int attribute, int value, const std::vector<int>& controls) {
    for (int control : controls) {
        int status = SetCtrlAttribute(panel, control, attribute, value);
        if (status < 0) return status;
    }
    return UIE_NO_ERROR;
}

int GetCtrlBoundingRect(int panel, int control, int& top, int& left, int& height, int& width) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    top = c->rect.top;
    left = c->rect.left;
    height = c->rect.height;
    width = c->rect.width;
    return UIE_NO_ERROR;
}

// The control is looked up first, so an unknown panel or control is refused before activeCtrl is
// written.
int SetActiveCtrl(int panel, int control) {
    Txn t;
    int status;
    if (!t.control(panel, control, status)) return status;
    t.panel(panel)->activeCtrl = control;
    t.changed(ChangeKind::PanelAttribute, panel, control);
    return UIE_NO_ERROR;
}

// The control number and an error share the return value; an error comes back as a negative code.
int GetActiveCtrl(int panel) {
    Txn t;
    Panel* p = t.panel(panel);
    return p ? p->activeCtrl : UIE_BAD_HANDLE;
}

int DisplayImageFile(int panel, int control, const std::string& path) {
    // The existence check runs before the Txn is opened, so the file system is not touched inside
    // the transaction.
    bool exists = fileio::FileExists(path);
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    if (c->kind != CtrlKind::Picture) return UIE_WRONG_KIND;
    // A missing file clears the image instead of failing, and the change is still recorded.
    c->image = exists ? path : "";
    t.changed(ChangeKind::ControlValue, panel, control);
    return UIE_NO_ERROR;
}

}  // namespace ui
