// The status bar's parts look as a row of framed labels laid out by a box layout, pixel for
// pixel, through changes of their texts and of the mode.
#include "frame_status_bar.h"
#include "test_support.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// The reference: the parts as labels sized by their right edges only, the last stretched.
QWidget* ReferenceRow(const std::vector<int>& edges, QList<QLabel*>& parts)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    int left = 0;
    for (int edge : edges) {
        auto* part = new QLabel(row);
        part->setTextFormat(Qt::PlainText);
        part->setFrameShape(QFrame::Panel);
        part->setFrameShadow(QFrame::Sunken);
        if (edge < 0) {
            layout->addWidget(part, 1);
        } else {
            part->setFixedWidth(edge - left);
            layout->addWidget(part);
            left = edge;
        }
        parts.push_back(part);
    }
    return row;
}

// Counts the layout requests sent to one widget and the widgets inside it.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~LayoutRequests() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest && o->isWidgetType() &&
            (o == window_ || window_->isAncestorOf(static_cast<QWidget*>(o))))
            ++count;
        return false;
    }

private:
    QWidget* window_;
};

QImage Grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(StatusBarLook, PartsMatchLabelsLaidOutByALayout)
{
    qvtest::App();
    const QFontMetrics fm(QApplication::font());
    std::vector<int> edges;
    int edge = 0;
    for (const char* t : {"Pos 99,999(99,999) ", "Seq 999,999 ", "Group ", "Color ", "Del "}) {
        edge += fm.horizontalAdvance(QString::fromLatin1(t)) + fm.horizontalAdvance('x') + 8;
        edges.push_back(edge);
    }
    edges.push_back(-1);

    QMainWindow ours;
    auto* bar = new qv::FrameStatusBar;
    ours.statusBar()->addWidget(bar, 1);
    QMainWindow reference;
    QList<QLabel*> labels;
    reference.statusBar()->addWidget(ReferenceRow(edges, labels), 1);
    for (QMainWindow* w : {&ours, &reference}) {
        w->resize(700, 300);
        w->show();
    }
    bar->SetParts(edges);
    struct Texts {
        const char* pos;
        const char* seq;
        const char* flags;
        const char* last;
    } cases[] = {
        {"Pos 1(1)", "Seq 1", "Group ", ""},
        {"Pos 1,234(1,200)", "Seq 50,000", "", "Sel 1:1 to 3:40"},
        {"Pos 32,767(32,000)", "Seq 100,000", "Group ", "Saved /tmp/a very long name.aln"},
        {"", "", "", ""},
        {"Pos 9(8)", "Seq 12", "", "Zoom 50%"},
    };
    for (const auto& c : cases) {
        const char* texts[] = {c.pos, c.seq, c.flags, "Color ", "", c.last};
        for (int k = 0; k < 6; ++k) {
            bar->SetPartText(k, QString::fromLatin1(texts[k]));
            labels[k]->setText(QString::fromLatin1(texts[k]));
        }
        QApplication::processEvents();
        ASSERT_EQ(ours.statusBar()->size(), reference.statusBar()->size()) << c.pos;
        const QImage a = Grab(ours.statusBar()), b = Grab(reference.statusBar());
        if (a != b && qEnvironmentVariableIsSet("QVT_DUMP")) {
            a.save("/tmp/k3_ours.png");
            b.save("/tmp/k3_ref.png");
        }
        EXPECT_EQ(a, b) << c.pos << " " << c.last;
    }
    // New texts in the fixed parts (the cursor's position and row) do not lay the row of parts
    // out again.
    QApplication::processEvents();
    {
        LayoutRequests requests(bar);
        bar->SetPartText(0, QStringLiteral("Pos 10(9)"));
        bar->SetPartText(1, QStringLiteral("Seq 13"));
        bar->SetPartText(2, QString());
        QApplication::processEvents();
        EXPECT_EQ(requests.count, 0);
        EXPECT_EQ(bar->PartText(0), QStringLiteral("Pos 10(9)"));
        labels[0]->setText(QStringLiteral("Pos 10(9)"));
        labels[1]->setText(QStringLiteral("Seq 13"));
        labels[2]->setText(QString());
        QApplication::processEvents();
        EXPECT_EQ(Grab(ours.statusBar()), Grab(reference.statusBar()));
    }
    // A help text in between and the parts again.
    bar->SetSimpleText(QStringLiteral("Opens a file"));
    QApplication::processEvents();
    bar->ShowParts();
    QApplication::processEvents();
    EXPECT_EQ(Grab(ours.statusBar()), Grab(reference.statusBar()));
}

}  // namespace
