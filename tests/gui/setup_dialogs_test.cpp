// kdagent's setup dialogs on the Qt host: Cancel and Esc take the window off
// the screen, not only out of the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "gui/qt_host.h"
#include "platform/ui/panels.h"
#include "platform/ui/user_input.h"
#include "tests/support/temp_folder.h"

namespace {

class QuietHost : public gui::QtHost {
public:
    int messagePopup(const std::string&, const std::string&) override { return 1; }
};

struct SetupDialog {
    const char* name;
    int menuItem;
    std::atomic<int> agent::AgentPanels::*panel;
    int cancel;
};

void PrintTo(const SetupDialog& d, std::ostream* os) { *os << d.name; }

struct SetupDialogs : ::testing::TestWithParam<SetupDialog> {
    kdtest::TempFolder tmp;
    std::unique_ptr<QuietHost> host;

    void SetUp() override {
        ui::resetModel();
        agent::para = kd::MeasurementParameters{};
        host = std::make_unique<QuietHost>();
        ASSERT_EQ(agent::startAgent(), 0);
        ui::RemovePopup(1);
        settle();
    }
    void TearDown() override {
        agent::discardAgentPanels();
        host.reset();
        ui::resetModel();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        host->sync();
    }
    int open(const SetupDialog& d) {
        const agent::AgentPanels& p = agent::agentPanels();
        ui::userChooseMenuItem(p.menuHandle, d.menuItem, p.panelHandle);
        settle();
        return (p.*d.panel).load();
    }
};

TEST_P(SetupDialogs, CancelTakesTheWindowOffTheScreen) {
    const SetupDialog& d = GetParam();
    const int panel = open(d);
    ASSERT_TRUE(host->window(panel)->isVisible());
    EXPECT_TRUE(host->window(panel)->isModal());
    auto* cancel = qobject_cast<QPushButton*>(host->controlWidget(panel, d.cancel));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
}

TEST_P(SetupDialogs, EscTakesTheWindowOffTheScreen) {
    const SetupDialog& d = GetParam();
    const int panel = open(d);
    ASSERT_TRUE(host->window(panel)->isVisible());
    QTest::keyClick(host->window(panel), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Agent, SetupDialogs,
    ::testing::Values(SetupDialog{"Measuring", 9, &agent::AgentPanels::setupMeas, agent::measuringButtons::kCancel},
                      SetupDialog{"Ranges", 10, &agent::AgentPanels::setupRanges, agent::ranges::kCancel},
                      SetupDialog{"Events", 13, &agent::AgentPanels::panelEv, agent::eventGenerator::kCancel},
                      SetupDialog{"Memory", 17, &agent::AgentPanels::panelMemory, agent::memory::kCancel}),
    [](const ::testing::TestParamInfo<SetupDialog>& param) { return std::string(param.param.name); });

}  // namespace
