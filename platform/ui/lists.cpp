/*
 * Implements the operations on the items of rings, list boxes and checklists. Each public call
 * goes through withList or withChecklist into withItems and then detail::withControlOfKind. That
 * path takes one Txn over the model, finds the control and refuses any other kind with
 * UIE_WRONG_KIND. It then runs the lambda, and after a successful call that changes items it
 * announces a ControlItems change and clears pointerItem. Insertions and deletions adjust c.index
 * so that the current item stays current while it survives.
 */
#include "platform/ui/lists.h"

#include <algorithm>

#include "platform/ui/label_escapes.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"
#include "platform/ui/value.h"

namespace ui {

using detail::Txn;

namespace {

// An operation on the items of a list control that accepts takes. One that
// changes them forgets the line a right click pointed at: it is gone or has
// moved.
template <class Accepts, class Fn>
int withItems(int panel, int control, Accepts accepts, Fn fn, bool changes) {
    const auto onItems = [&](Txn&, Control& c) {
        const int status = fn(c);
        // A failed call returns before touching the items, so the remembered right-click row is
        // still valid and stays.
        if (changes && status >= 0) c.pointerItem = -1;
        return status;
    };
    // changeIf gives no change kind for read-only calls, so only changing calls that returned 0 or
    // more are announced.
    return detail::withControlOfKind(panel, control, accepts, detail::changeIf(changes, ChangeKind::ControlItems),
                                     onItems);
}

// Runs fn on a list-kind control under the model lock.
template <class Fn>
int withList(int panel, int control, Fn fn, bool changes = false) {
    return withItems(panel, control, detail::isList, fn, changes);
}

// False for -1 and for every index of an empty list, so callers refuse both with UIE_INDEX_RANGE.
bool inRange(const Control& c, int index) { return index >= 0 && index < static_cast<int>(c.items.size()); }

int insert(int panel, int control, int index, const std::string& label, const Value& value) {
    // The label is checked before the lock is taken, so a malformed label leaves the control as it
    // was.
    if (!labelIsWellFormed(label)) return UIE_BAD_FORMAT;
    return withList(
        panel, control,
        [&](Control& c) {
            int n = static_cast<int>(c.items.size());
            // With n = 3, the index -1 becomes 3 and the item is appended.
            if (index == -1) index = n;
            // The index n is allowed because it appends; n + 1 or any other negative index is
            // refused.
            if (index < 0 || index > n) return UIE_INDEX_RANGE;
            // The new item is unchecked and keeps the default resourceItem of -1, so localisation
            // never relabels it.
            c.items.insert(c.items.begin() + index, ListItem{label, value, false});
            // On an empty list the index is -1, so the new item becomes current. Otherwise an
            // insert at or before the current item shifts the index so that the same item stays
            // current: with current 2, an insert at 1 makes it 3.
            if (c.index < 0)
                c.index = 0;
            else if (index <= c.index)
                ++c.index;
            return UIE_NO_ERROR;
        },
        true);
}

// A null value keeps the item's value. The checked flag and the current index are not changed.
int replace(int panel, int control, int index, const std::string& label, const Value* value) {
    if (!labelIsWellFormed(label)) return UIE_BAD_FORMAT;
    return withList(
        panel, control,
        [&](Control& c) {
            if (!inRange(c, index)) return UIE_INDEX_RANGE;
            c.items[index].label = label;
            // From now on the label is the program's own, so LocalizePanel no longer overwrites
            // it.
            c.items[index].resourceItem = -1;
            if (value) c.items[index].value = *value;
            return UIE_NO_ERROR;
        },
        true);
}

// Copies the variant out, so the typed getters check its kind after the lock is released.
int valueAt(int panel, int control, int index, Value& out) {
    return withList(panel, control, [&](Control& c) {
        if (!inRange(c, index)) return UIE_INDEX_RANGE;
        out = c.items[index].value;
        return UIE_NO_ERROR;
    });
}

// A linear scan in which the first match wins when values repeat. index is left untouched when
// nothing matches.
int indexOf(int panel, int control, int& index, const Value& v) {
    return withList(panel, control, [&](Control& c) {
        for (size_t i = 0; i < c.items.size(); ++i)
            if (detail::sameValue(c.items[i].value, v)) {
                index = static_cast<int>(i);
                return UIE_NO_ERROR;
            }
        return UIE_VALUE_NOT_FOUND;
    });
}

}  // namespace

// Each overload stores its argument as the matching alternative of the Value variant.
int InsertListItem(int panel, int control, int index, const std::string& label, int value) {
    return insert(panel, control, index, label, value);
}
int InsertListItem(int panel, int control, int index, const std::string& label, double value) {
    return insert(panel, control, index, label, value);
}
int InsertListItem(int panel, int control, int index, const std::string& label, const std::string& value) {
    return insert(panel, control, index, label, value);
}

int ReplaceListItem(int panel, int control, int index, const std::string& label, int value) {
    // Gives replace a non-null pointer, so the value is replaced together with the label.
    Value v = value;
    return replace(panel, control, index, label, &v);
}
int ReplaceListItem(int panel, int control, int index, const std::string& label, double value) {
    Value v = value;
    return replace(panel, control, index, label, &v);
}
int ReplaceListItemLabel(int panel, int control, int index, const std::string& label) {
    return replace(panel, control, index, label, nullptr);
}

int GetRightClickedItem(int panel, int control, int& index) {
    return withList(panel, control, [&](Control& c) {
        // The row is checked against the current size, and any item change has already reset it to
        // -1.
        index = inRange(c, c.pointerItem) ? c.pointerItem : -1;
        return UIE_NO_ERROR;
    });
}

int DeleteListItem(int panel, int control, int index, int count) {
    return withList(
        panel, control,
        [&](Control& c) {
            int n = static_cast<int>(c.items.size());
            if (!inRange(c, index)) return UIE_INDEX_RANGE;
            // A negative count, or one that runs past the end, is clamped to the rest of the list:
            // with n = 5, index 3 and count -1, count becomes 2.
            if (count < 0 || index + count > n) count = n - index;
            c.items.erase(c.items.begin() + index, c.items.begin() + index + count);
            int left = n - count;
            // With n = 5, deleting index 1 and count 2 leaves 3 items. A current item at 3 becomes
            // 1, so it is the same item. A current item at 1 or 2 becomes min(1, 2) = 1, the item
            // that followed the deleted run. With a count of 0 nothing moves.
            if (left == 0)
                c.index = -1;
            else if (c.index >= index + count)
                c.index -= count;
            else if (c.index >= index)
                c.index = std::min(index, left - 1);
            return UIE_NO_ERROR;
        },
        true);
}

int ClearListCtrl(int panel, int control) {
    return withList(
        panel, control,
        [](Control& c) {
            // pointerItem is reset by withItems as well, because this call changes the items.
            c.items.clear();
            c.index = -1;
            return UIE_NO_ERROR;
        },
        true);
}

int GetNumListItems(int panel, int control, int& count) {
    return withList(panel, control, [&](Control& c) {
        count = static_cast<int>(c.items.size());
        return UIE_NO_ERROR;
    });
}

int GetCtrlIndex(int panel, int control, int& index) {
    return withList(panel, control, [&](Control& c) {
        // Reports -1 for an empty list whatever index is stored.
        index = c.items.empty() ? -1 : c.index;
        return UIE_NO_ERROR;
    });
}

// Takes its own Txn instead of using withList. This way it announces ControlValue rather than
// ControlItems and keeps pointerItem.
int SetCtrlIndex(int panel, int control, int index) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    if (!detail::isList(c->kind)) return UIE_WRONG_KIND;
    // The index -1 is refused, so this call can never leave a list with no current item.
    if (!inRange(*c, index)) return UIE_INDEX_RANGE;
    c->index = index;
    t.changed(ChangeKind::ControlValue, panel, control);
    return UIE_NO_ERROR;
}

int GetLabelFromIndex(int panel, int control, int index, std::string& label) {
    return withList(panel, control, [&](Control& c) {
        if (!inRange(c, index)) return UIE_INDEX_RANGE;
        label = c.items[index].label;
        return UIE_NO_ERROR;
    });
}

int GetLabelLengthFromIndex(int panel, int control, int index, int& length) {
    // The length counts the bytes of the label as stored, escapes included. On failure, length is
    // left untouched.
    std::string label;
    int status = GetLabelFromIndex(panel, control, index, label);
    if (status >= 0) length = static_cast<int>(label.size());
    return status;
}

int GetValueFromIndex(int panel, int control, int index, int& value) {
    Value v;
    int status = valueAt(panel, control, index, v);
    if (status < 0) return status;
    // A string value is refused here, and the number is converted through detail::toInt.
    if (!detail::isNumber(v)) return UIE_WRONG_KIND;
    value = detail::toInt(v);
    return UIE_NO_ERROR;
}

int GetValueFromIndex(int panel, int control, int index, double& value) {
    Value v;
    int status = valueAt(panel, control, index, v);
    if (status < 0) return status;
    if (!detail::isNumber(v)) return UIE_WRONG_KIND;
    value = detail::toDouble(v);
    return UIE_NO_ERROR;
}

int GetValueFromIndex(int panel, int control, int index, std::string& value) {
    Value v;
    int status = valueAt(panel, control, index, v);
    if (status < 0) return status;
    // Only non-numbers reach std::get, which reads the string alternative.
    if (detail::isNumber(v)) return UIE_WRONG_KIND;
    value = std::get<std::string>(v);
    return UIE_NO_ERROR;
}

int GetIndexFromValue(int panel, int control, int& index, int value) { return indexOf(panel, control, index, value); }
int GetIndexFromValue(int panel, int control, int& index, double value) {
    return indexOf(panel, control, index, value);
}

namespace {

template <class Fn>
int withChecklist(int panel, int control, Fn fn, bool changes = false) {
    // Accepts list boxes as well as checklists, but not rings, unlike isList.
    const auto checkable = [](CtrlKind k) { return k == CtrlKind::Checklist || k == CtrlKind::ListBox; };
    return withItems(panel, control, checkable, fn, changes);
}

}  // namespace

int IsListItemChecked(int panel, int control, int index, int& checked) {
    return withChecklist(panel, control, [&](Control& c) {
        if (!inRange(c, index)) return UIE_INDEX_RANGE;
        // The bool becomes 0 or 1.
        checked = c.items[index].checked;
        return UIE_NO_ERROR;
    });
}

int CheckListItem(int panel, int control, int index, int checked) {
    return withChecklist(
        panel, control,
        [&](Control& c) {
            if (!inRange(c, index)) return UIE_INDEX_RANGE;
            // Any non-zero value checks the item. The call counts as an item change, so it is
            // announced and clears pointerItem.
            c.items[index].checked = checked != 0;
            return UIE_NO_ERROR;
        },
        true);
}

int GetNumCheckedItems(int panel, int control, int& count) {
    return withChecklist(panel, control, [&](Control& c) {
        count = static_cast<int>(std::count_if(c.items.begin(), c.items.end(), [](auto& i) { return i.checked; }));
        return UIE_NO_ERROR;
    });
}

}  // namespace ui
