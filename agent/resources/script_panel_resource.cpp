// ScriptPanel: the formula text the start sends to the analyzer.
#include "agent/panels/app_panels.h"
#include "agent/resources/app_resources.h"

namespace agent {

// The formula box takes up to script::kMaxFormula characters and starts empty.
ui::PanelResource scriptPanelResource() {
    ui::PanelResource p;
    p.id = kScriptPanelId;
    p.title = "Formula";

    ui::ControlResource formulaText;
    formulaText.number = script::kFormula;
    formulaText.kind = ui::CtrlKind::TextBox;
    formulaText.type = ui::DataType::String;
    formulaText.label = "Formula";
    formulaText.initial = std::string();
    formulaText.maxLength = script::kMaxFormula;
    formulaText.rect = {10, 10, 200, 400};
    p.controls.push_back(formulaText);

    // OK calls ScriptOK and is the accept control. The panel sets no close control.
    ui::ControlResource ok;
    ok.number = script::kOk;
    ok.kind = ui::CtrlKind::CommandButton;
    ok.label = "OK";
    ok.callback = "ScriptOK";
    ok.rect = {220, 10, 24, 90};
    p.controls.push_back(ok);
    p.acceptControl = script::kOk;
    return p;
}

}  // namespace agent
