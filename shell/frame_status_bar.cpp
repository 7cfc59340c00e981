// Simple and multi-part status bar contents.
#include "frame_status_bar.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace qv {

FrameStatusBar::FrameStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    simpleLabel_ = new QLabel(this);
    simpleLabel_->setObjectName(QStringLiteral("StatusSimpleText"));
    simpleLabel_->setTextFormat(Qt::PlainText);
    partRow_ = new QWidget(this);
    partLayout_ = new QHBoxLayout(partRow_);
    partLayout_->setContentsMargins(0, 0, 0, 0);
    partLayout_->setSpacing(2);
    stack->addWidget(simpleLabel_);
    stack->addWidget(partRow_);
}

void FrameStatusBar::SetSimple(bool simple)
{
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
            part->setFixedWidth(std::max(0, edge - left));
            partLayout_->addWidget(part);
            left = edge;
        }
        parts_.push_back(part);
    }
    if (!stretched)
        partLayout_->addStretch(1);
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
