// Simple and multi-part status bar contents.
#include "frame_status_bar.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace qv {

namespace {
// The row of parts. Its fixed-width parts are fixed in height too, to the row's height, so that
// a new text in one of them repaints that part alone (Qt lays the row out again only for parts
// whose size may follow their text). The row asks for the height a one-line framed label asks
// for, as a row of such labels does, so the fixed heights do not feed back into the bar's.
class PartRow : public QWidget {
public:
    using QWidget::QWidget;
    void SetLabelHeight(int height)
    {
        labelHeight_ = height;
        updateGeometry();
    }
    QSize sizeHint() const override { return WithLabelHeight(QWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return WithLabelHeight(QWidget::minimumSizeHint()); }

    // Gives the fixed-width parts the row's height.
    void FitFixedParts()
    {
        for (QLabel* part : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (part->minimumWidth() == part->maximumWidth() && part->maximumHeight() != height())
                part->setFixedHeight(height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        FitFixedParts();
    }

private:
    QSize WithLabelHeight(QSize size) const
    {
        if (labelHeight_ > 0)
            size.setHeight(labelHeight_);
        return size;
    }
    int labelHeight_ = 0;
};
}  // namespace

FrameStatusBar::FrameStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    simpleLabel_ = new QLabel(this);
    simpleLabel_->setObjectName(QStringLiteral("StatusSimpleText"));
    simpleLabel_->setTextFormat(Qt::PlainText);
    partRow_ = new PartRow(this);
    partLayout_ = new QHBoxLayout(partRow_);
    partLayout_->setContentsMargins(0, 0, 0, 0);
    partLayout_->setSpacing(2);
    stack->addWidget(simpleLabel_);
    stack->addWidget(partRow_);
}

void FrameStatusBar::SetSimple(bool simple)
{
    // Showing the page already shown would have the bar laid out again.
    if (simple == simple_)
        return;
    simple_ = simple;
    static_cast<QStackedLayout*>(layout())->setCurrentIndex(simple ? 0 : 1);
}

void FrameStatusBar::SetSimpleText(const QString& text)
{
    simpleLabel_->setText(text);
    SetSimple(true);
    simpleLabel_->repaint();
}

void FrameStatusBar::SetParts(const std::vector<int>& rightEdges)
{
    if (rightEdges == edges_ && parts_.size() == qsizetype(rightEdges.size()))
        return;
    edges_ = rightEdges;
    while (!parts_.isEmpty())
        delete parts_.takeLast();
    delete partLayout_->takeAt(0);  // the stretch, if any
    const int height = PartHeight();
    int left = 0;
    bool stretched = false;
    for (int edge : rightEdges) {
        auto* part = new QLabel(partRow_);
        part->setTextFormat(Qt::PlainText);
        part->setFrameShape(QFrame::Panel);
        part->setFrameShadow(QFrame::Sunken);
        if (edge < 0) {
            part->setMinimumWidth(0);
            partLayout_->addWidget(part, 1);
            stretched = true;
        } else {
            part->setFixedSize(std::max(0, edge - left), height);
            partLayout_->addWidget(part);
            left = edge;
        }
        parts_.push_back(part);
    }
    if (!stretched)
        partLayout_->addStretch(1);
    static_cast<PartRow*>(partRow_)->SetLabelHeight(height);
    static_cast<PartRow*>(partRow_)->FitFixedParts();
}

int FrameStatusBar::PartHeight() const
{
    // A one-line framed label's height is the same for every text it shows: measured once
    // with a label set up as the parts are.
    QLabel probe(partRow_);
    probe.setTextFormat(Qt::PlainText);
    probe.setFrameShape(QFrame::Panel);
    probe.setFrameShadow(QFrame::Sunken);
    probe.setText(QStringLiteral("Pos"));
    probe.ensurePolished();
    return probe.sizeHint().height();
}

void FrameStatusBar::SetPartText(int part, const QString& text)
{
    if (part >= 0 && part < parts_.size())
        parts_[part]->setText(text);
    SetSimple(false);
}

QString FrameStatusBar::PartText(int part) const
{
    return part >= 0 && part < parts_.size() ? parts_[part]->text() : QString();
}

int FrameStatusBar::PartWidth(int part) const
{
    if (part < 0 || part >= parts_.size())
        return 0;
    QLabel* label = parts_[part];
    return label->minimumWidth() == label->maximumWidth() ? label->maximumWidth() : -1;
}

}  // namespace qv
