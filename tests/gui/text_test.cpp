// Latin-1 texts become Unicode only at the widgets; paths keep their bytes.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "gallery.h"
#include "gui/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace guitest {
namespace {

using Text = GalleryFixture;

TEST_F(Text, RelabelledPanelsAreRedrawnFromLatin1) {
    // The labels are Latin-1 bytes; each check compares against a UTF-8 literal decoded by
    // fromUtf8, so the widgets pass only if the host decodes Latin-1.
    ui::SetCtrlAttribute(panel, LIST, ui::ATTR_LABEL_TEXT, "Spannungsqualit\xE4t");
    ui::SetPanelAttribute(panel, ui::ATTR_TITLE,
                          "\xDC"
                          "bersicht");
    ui::SetMenuBarAttribute(ui::GetPanelMenuBar(panel), MENU_FILE, ui::ATTR_ITEM_NAME, "Datei \xB5");
    ui::SetCtrlAttribute(panel, BUTTON, ui::ATTR_LABEL_TEXT,
                         "Schlie\xDF"
                         "en");
    settle();
    EXPECT_EQ(host->window(panel)->labelWidget(LIST)->text(), QString::fromUtf8("Spannungsqualität"));
    EXPECT_EQ(host->window(panel)->windowTitle(), QString::fromUtf8("Übersicht"));
    EXPECT_EQ(host->window(panel)->menuBar()->actions().value(0)->text(), QString::fromUtf8("Datei µ"));
    EXPECT_EQ(qobject_cast<QPushButton*>(widget(BUTTON))->text(), QString::fromUtf8("Schließen"));
}

TEST_F(Text, TypedTextReachesTheModelAsLatin1) {
    auto* edit = qobject_cast<QLineEdit*>(widget(STRING));
    edit->setFocus();
    // "€" has no Latin-1 code, so it must arrive as '?'. The ö and ß arrive as the bytes \xF6 and
    // \xDF.
    edit->setText(QString::fromUtf8("Größe €"));
    QTest::keyClick(edit, Qt::Key_Return);
    std::string value;
    ui::GetCtrlVal(panel, STRING, value);
    EXPECT_EQ(value,
              "Gr\xF6\xDF"
              "e ?")
        << "a character Latin-1 lacks becomes '?'";
}

TEST(Paths, PassThroughAsTheirBytes) {
    // pathToQt decodes these bytes as UTF-8, and pathFromQt restores them exactly. fromQt, the
    // text conversion, yields different bytes.
    const std::string path = "/data/m\xC3\xA4ssung/a.hdr";  // the file system's own (UTF-8) bytes
    EXPECT_EQ(gui::pathToQt(path), QString::fromUtf8("/data/mässung/a.hdr"));
    EXPECT_EQ(gui::pathFromQt(gui::pathToQt(path)), path);
    EXPECT_NE(gui::fromQt(gui::pathToQt(path)), path) << "a text conversion would change them";
}

}  // namespace
}  // namespace guitest
