// A small frame for the editor tests: a real QMdiArea, and a record of the toolbar states,
// status texts and messages the editor window sends; message answers are scripted.
#pragma once

#include "edit_window.h"
#include "frame_services.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TestFrame : public FrameServices {
public:
    TestFrame();
    ~TestFrame() override;

    QMdiArea* MdiArea() override { return area.get(); }
    void ShowToolbarSet(ToolbarSet) override {}
    void EnableToolButton(int command, bool enable) override { enabled[command] = enable; }
    void CheckToolButton(int command, bool on) override { checked[command] = on; }
    bool IsToolButtonChecked(int command) const override;
    bool IsToolButtonEnabled(int command) const override;
    void SetStatusSimpleText(const QString& text) override { simple = text; }
    void ShowStatusString(int textId) override { statusIds.push_back(textId); }
    void SetStatusParts(const std::vector<int>& edges) override { partEdges = edges; }
    void SetStatusPartText(int part, const QString& text) override;
    int ShowWarning(QWidget*, int helpContext, int textId, int dialogId,
                    const QStringList& = {}) override;
    int ShowError(QWidget* owner, int helpContext, int textId, int dialogId,
                  const QStringList& args = {}) override
    {
        return ShowWarning(owner, helpContext, textId, dialogId, args);
    }
    void ShowHelp(int context) override { helpContexts.push_back(context); }
    void SetWaitCursor() override {}
    void SetArrowCursor() override {}
    QString SettingsPath() const override { return settingsPath; }
    void OpenFile(const QString& path, int flag) override
    {
        opened.push_back(path);
        (void)flag;
    }
    void RebuildRecentFiles() override {}

    std::unique_ptr<QMdiArea> area;
    std::map<int, bool> enabled, checked;
    QString simple;
    std::vector<int> statusIds, partEdges, helpContexts;
    QStringList parts = QStringList(10, QString());
    struct Message {
        int textId, dialogId;
    };
    std::vector<Message> messages;
    int answer = 1;  // the button every message dialog returns
    QString settingsPath;
    QStringList opened;
};

// Every test gets a fresh frame and one editor window on a document.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the window with one on these rows (names "s1", "s2", ... unless given).
    EditWindow* Open(const std::vector<std::string>& letters, std::vector<std::string> names = {});
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void Click(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A cell's centre in viewport coordinates.
    QPoint Cell(int pos, int row) const;
    QWidget* Viewport() const { return win->viewport(); }
    QImage Grab() const;
    // The viewport as it stands in the window's backing store once pending repaints are done,
    // in device pixels.
    QImage OnScreen() const;

    // The cell colours of the built-in palette or of a settings file's [ColorScheme].
    struct CellPalette {
        const char* what;
        std::string settings;  // empty: the built-in colours
    };
    // The built-in palette and the shipped settings' one.
    static const std::vector<CellPalette>& CellPalettes();
    // Takes the palette's colours and opens two rows "ACDEFGHIKL-A", coloured, in which letter k
    // of "ACDEFGHIKL" has colour number k and the gap stays white; the window has the focus.
    void OpenColourCells(const CellPalette& palette);
    std::string Row(int r) const { return win->Doc().Entry(r).sLetters.str(); }

    std::unique_ptr<TestFrame> frame;
    QMdiSubWindow* sub = nullptr;
    EditWindow* win = nullptr;
};

}  // namespace qv
