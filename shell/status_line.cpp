// Simple and multi-part status bar contents.
#include "status_line.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace qv {

// Shows either one text or a row of framed parts, as two pages of a stacked layout. Setting a text
// also selects its page: SetSimpleText goes to the label, SetPartText to the row. The hidden page
// keeps its contents, so ShowParts can bring the parts back unchanged. SetParts replaces the
// labels but does not switch pages.
StatusLine::StatusLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_simpleLabel = new QLabel(this);
    m_simpleLabel->setObjectName(QStringLiteral("StatusSimpleText"));
    m_simpleLabel->setTextFormat(Qt::PlainText);
    m_partRow = new QWidget(this);
    m_partLayout = new QHBoxLayout(m_partRow);
    m_partLayout->setContentsMargins(0, 0, 0, 0);
    m_partLayout->setSpacing(2);
    // The order of these two calls fixes the page numbers that SetSimple uses: 0 for the label, 1
    // for the row.
    stack->addWidget(m_simpleLabel);
    stack->addWidget(m_partRow);
}

void StatusLine::SetSimple(bool simple)
{
    m_simple = simple;
    static_cast<QStackedLayout*>(layout())->setCurrentIndex(simple ? 0 : 1);
}

void StatusLine::SetSimpleText(const QString& text)
{
    m_simpleLabel->setText(text);
    SetSimple(true);
    // Paints immediately, so a progress text appears even while the caller keeps the event loop
    // waiting.
    m_simpleLabel->repaint();
}

void StatusLine::SetParts(const std::vector<int>& rightEdges)
{
    // Deleting a label also takes it out of the layout, so afterwards only a stretch can be left
    // at index 0.
    while (!m_parts.isEmpty())
        delete m_parts.takeLast();
    delete m_partLayout->takeAt(0);  // the stretch, if any
    int left = 0;
    bool stretched = false;
    for (int edge : rightEdges) {
        auto* part = new QLabel(m_partRow);
        part->setTextFormat(Qt::PlainText);
        part->setFrameShape(QFrame::Panel);
        part->setFrameShadow(QFrame::Sunken);
        if (edge < 0) {
            part->setMinimumWidth(0);
            m_partLayout->addWidget(part, 1);
            stretched = true;
        } else {
            // Edges 100, 250, -1 give widths of 100 and 150 and a part that takes the rest. An
            // edge left of the previous one gives width 0 instead of a negative one.
            part->setFixedWidth(std::max(0, edge - left));
            m_partLayout->addWidget(part);
            left = edge;
        }
        m_parts.push_back(part);
    }
    if (!stretched)
        m_partLayout->addStretch(1);
}

void StatusLine::SetPartText(int part, const QString& text)
{
    if (part >= 0 && part < m_parts.size())
        m_parts[part]->setText(text);
    // The row is shown even when the part number is out of range and the text was dropped.
    SetSimple(false);
}

QString StatusLine::PartText(int part) const
{
    return part >= 0 && part < m_parts.size() ? m_parts[part]->text() : QString();
}

int StatusLine::PartWidth(int part) const
{
    if (part < 0 || part >= m_parts.size())
        return 0;
    QLabel* label = m_parts[part];
    // A fixed width sets minimum and maximum alike; a stretching part has them apart and reports
    // -1.
    return label->minimumWidth() == label->maximumWidth() ? label->maximumWidth() : -1;
}

}  // namespace qv
