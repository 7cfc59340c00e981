// The whole program, offscreen, with the shipped settings: while a menu opened with its
// Alt+letter key, the name popup or a dialog is up, the editor window behind it still shows
// its letters and ruler in the window's backing store, pixel for pixel as before it opened.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "on_screen.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"

namespace {

using namespace qvt;
namespace cmd = qv::cmd;

// Globin rows as an alignment shows them, wider than the window so that it scrolls.
std::vector<std::string> GlobinRows()
{
    const std::vector<std::string> motifs = {
        "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF-DLSHGSAQVKGHGKKVADALTNAV",
        "VHLTPEEKSAVTALWGKV--NVDEVGGEALGRLLVVYPWTQRFFESFGDLSTPDAVMGNPKVKAHGKKVL",
        "GLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKFKHLKTEAEMKASEDLKKHGVTVLT",
        "VLSEGEWQLVLHVWAKVEADVAGHGQDILIRLFKSHPETLEKFDRVKHLKTEAEMKASEDLKKHGVTVLT",
    };
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) {
        std::string row;
        for (int i = 0; i < 5; ++i)
            row += motifs[size_t((r + i) % motifs.size())];
        rows.push_back(row);
    }
    return rows;
}

class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("menu_screen");
        const std::string settings = dir->File("quiravo.ini");
        WriteFile(settings, ShippedSettings());
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override { qvp::CloseProgram(frame); }
    // An editor window on the globins, scrolled, with a marked row, consensus marks, colours
    // and the differences view on: everything that draws in the letter area and the ruler.
    qv::EditWindow* OpenBusyWindow(bool maximized)
    {
        std::vector<std::string> names;
        for (int r = 0; r < 12; ++r)
            names.push_back("HBA_GLOBIN" + std::to_string(r + 1) + "/1-350");
        QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc(GlobinRows(), names), frame->MdiArea());
        if (maximized)
            sub->showMaximized();
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        qv::EditWindow* w = qv::EditWindowOf(sub);
        w->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(w->Doc().bColouring() && w->Doc().bShowConsensus());
        frame->Command(cmd::ViewDiff);
        QTest::keyClick(w, Qt::Key_Down);
        frame->Command(cmd::MarkSeq);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(w, Qt::Key_Right);
        w->horizontalScrollBar()->setValue(25);
        QApplication::processEvents();
        EXPECT_GT(w->View().nFirstPos, 0);
        return w;
    }
    // Pixels of the editor's viewport on screen that differ from before, the caret left aside
    // (it hides while a popup has the keyboard); -1 when the viewport changed its size.
    static int Changed(qv::EditWindow* w, const QImage& before)
    {
        const QImage now = qvtest::OnScreen(w->viewport());
        if (now.size() != before.size())
            return -1;
        const qreal ratio = w->devicePixelRatioF();
        const QRect caret = w->CaretArea();
        const QRect skip = QRectF(QPointF(caret.topLeft()) * ratio, QSizeF(caret.size()) * ratio)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        int changed = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (!skip.contains(x, y) && now.pixel(x, y) != before.pixel(x, y))
                    ++changed;
        return changed;
    }
    // The letter area and the ruler really hold something: many colours and dark text.
    static bool ShowsLetters(const QImage& img, const qv::EditWindow* w)
    {
        const qreal ratio = w->devicePixelRatioF();
        int dark = 0, coloured = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = int(w->View().LetterX() * ratio); x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                dark += c.value() < 60;
                coloured += c.saturation() > 80;
            }
        return dark > 500 && coloured > 5000;
    }

    std::unique_ptr<ScratchDir> dir;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(MenuScreenTest, MenusPopupAndDialogLeaveTheAlignmentDrawn)
{
    // Another window stays open behind the one under test.
    qv::CreateEditWindow(MakeDoc({"MKVLAAGIVGLLLA", "MKVLSAGIVG-LLA"}, {"P1", "P2"}),
                         frame->MdiArea());
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized window" : "window in the area");
        qv::EditWindow* w = OpenBusyWindow(maximized);
        const QImage before = qvtest::OnScreen(w->viewport());
        ASSERT_TRUE(ShowsLetters(before, w));

        // Every menu of the menu bar, opened as a user does with the keyboard: Alt goes down
        // first (to the editor, which has the focus), then the menu's letter.
        const QList<QAction*> titles = frame->menuBar()->actions();
        ASSERT_GE(titles.size(), 6);
        for (QAction* title : titles) {
            const QString text = title->text();
            const int amp = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << text.toStdString();
            const QChar letter = text.at(amp + 1).toUpper();
            SCOPED_TRACE("Alt+" + QString(letter).toStdString());
            QWidget* focus = QApplication::focusWidget();
            ASSERT_EQ(focus, w);
            QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyClick(focus, Qt::Key(letter.unicode()), Qt::AltModifier);
            QTest::keyRelease(focus, Qt::Key_Alt);
            ASSERT_EQ(QApplication::activePopupWidget(), title->menu()) << "menu not open";
            // Long enough for the caret's blink and the menu's own timers.
            QTest::qWait(700);
            EXPECT_EQ(Changed(w, before), 0);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            if (QApplication::activePopupWidget())
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(frame->menuBar(),
                            Qt::Key_Escape);  // leaves the menu bar's keyboard mode
            w->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        }

        // The name popup, opened with the right button on a name.
        int popupChanged = -2;
        qvtest::WhenPopup([&](QWidget* popup) {
            if (qobject_cast<QMenu*>(popup)) {
                QTest::qWait(700);
                popupChanged = Changed(w, before);
                popup->close();
            }
        });
        const QPoint name(30, w->LineHeight() * 3 + w->LineHeight() / 2);
        QTest::mousePress(w->viewport(), Qt::RightButton, {}, name);
        QTest::mouseRelease(w->viewport(), Qt::RightButton, {}, name);
        EXPECT_EQ(popupChanged, 0) << "-2: no popup came";

        // A dialog: Go To, from its key.
        int dialogChanged = -2;
        qvp::Script script;
        script.Then(qvp::Is<QDialog>(), [&](QWidget* d) {
            QTest::qWait(700);
            dialogChanged = Changed(w, before);
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        });
        QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(dialogChanged, 0);

        w->Doc().TakeSavedSnapshot();
        w->parentWidget()->close();
        QApplication::processEvents();
    }
}

// Clipboard contents that count how often a program asks what they hold, as the owner of the
// X selection sees every such question.
class CountingMime : public QMimeData {
public:
    mutable int asked = 0;
    bool hasFormat(const QString& type) const override
    {
        ++asked;
        return QMimeData::hasFormat(type);
    }
    QStringList formats() const override
    {
        ++asked;
        return QMimeData::formats();
    }
};

// Preparing a menu asks the clipboard only for Paste: every question waits for the selection's
// owner, and a menu of twenty items asked twenty times, keeping the window unpainted when the
// owner was slow.
TEST_F(MenuScreenTest, OnlyPasteAsksTheClipboardWhenAMenuOpens)
{
    qv::EditWindow* w = OpenBusyWindow(false);
    auto* mime = new CountingMime;
    mime->setText(QStringLiteral("MKV"));
    QGuiApplication::clipboard()->setMimeData(mime);  // the clipboard owns it
    QApplication::processEvents();
    for (QAction* title : frame->menuBar()->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        bool holdsPaste = false;
        for (QAction* a : menu->actions())
            holdsPaste = holdsPaste || a->data().toInt() == cmd::Paste ||
                         a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Paste"));
        SCOPED_TRACE(title->text().toStdString());
        ASSERT_EQ(QApplication::focusWidget(), w);
        mime->asked = 0;
        QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(
            w,
            Qt::Key(
                title->text().at(title->text().indexOf(QLatin1Char('&')) + 1).toUpper().unicode()),
            Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt);
        ASSERT_EQ(QApplication::activePopupWidget(), menu) << "menu not open";
        if (holdsPaste) {
            EXPECT_GE(mime->asked, 1);
            EXPECT_LE(mime->asked, 2);
        } else {
            EXPECT_EQ(mime->asked, 0);
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        if (QApplication::activePopupWidget())
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
        QTest::qWait(50);
        frame->activateWindow();
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

}  // namespace
