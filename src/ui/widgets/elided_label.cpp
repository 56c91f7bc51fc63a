#include "ui/widgets/elided_label.h"

#include <QEvent>

#include <algorithm>

namespace {

// Wider than any window: a hint never has to measure a huge text.
constexpr int kLongestHint = 4000;

} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    setToolTip(fontMetrics().horizontalAdvance(text.left(kLongestHint)) > width() ? text.left(kLongestHint) : QString());
    elide();
    updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height());
}

QSize ElidedLabel::sizeHint() const
{
    const int wide = fontMetrics().horizontalAdvance(m_fullText.left(200));
    return QSize(std::min(wide, kLongestHint), fontMetrics().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLabel::elide()
{
    // Only the first line of a text with line breaks; a huge text is cut
    // before it is measured.
    const QString line = m_fullText.section(u'\n', 0, 0).left(kLongestHint);
    // Not laid out yet: the whole line, cut once the label has its width.
    const QString shown = isVisible() ? fontMetrics().elidedText(line, Qt::ElideRight, width()) : line;
    if (shown != text())
        QLabel::setText(shown);
}
