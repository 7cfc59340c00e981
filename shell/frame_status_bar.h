// The status bar's contents: one simple text (help and progress texts) or a row of parts with
// fixed right edges (the editor's status line).
#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>
#include <vector>

class QHBoxLayout;

namespace qv {

class FrameStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit FrameStatusBar(QWidget* parent = nullptr);

    // Simple mode with this text, shown at once.
    void SetSimpleText(const QString& text);
    // Multi-part mode: part i ends at x = rightEdges[i]; -1 stretches to the right end. The
    // same edges again (the editor sets them with every key) keep the parts as they are.
    void SetParts(const std::vector<int>& rightEdges);
    // Sets a part's text and leaves simple mode.
    void SetPartText(int part, const QString& text);
    // Back to multi-part mode with the parts' texts as they were.
    void ShowParts() { SetSimple(false); }

    bool IsSimple() const { return simple_; }
    QString SimpleText() const { return simpleLabel_->text(); }
    int PartCount() const { return static_cast<int>(parts_.size()); }
    QString PartText(int part) const;
    int PartWidth(int part) const;

private:
    void SetSimple(bool simple);
    int PartHeight() const;

    bool simple_ = true;
    QLabel* simpleLabel_;
    QWidget* partRow_;
    QHBoxLayout* partLayout_;
    QList<QLabel*> parts_;
    std::vector<int> edges_;  // the edges the parts were made for
};

}  // namespace qv
