// Scroll bars that paint their groove and slider from cached images of the style's own drawing.
#include "scroll_bar_look.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace qv {
namespace {

class CachedScrollBarStyle : public QProxyStyle {
public:
    explicit CachedScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // The bars paint every pixel of theirs (Qt paints nothing beneath them): the
        // background the window would show first, for a style that leaves some bare.
        if (cc == CC_ScrollBar && bar && w && w->testAttribute(Qt::WA_OpaquePaintEvent))
            p->fillRect(bar->rect, w->palette().brush(w->backgroundRole()));
        // A pressed bar, a scaled painter or a fractional pixel ratio is drawn directly: the
        // images are exact only for whole device pixels and an unpressed groove.
        if (cc != CC_ScrollBar || !bar || (bar->state & State_Sunken) ||
            p->worldTransform().type() > QTransform::TxTranslate || dpr != std::round(dpr)) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        // The style draws the groove, then the slider, then the arrow buttons over both; the
        // three layers are kept apart so that each is a cached image laid in the same order.
        constexpr SubControls kButtons = SC_ScrollBarAddLine | SC_ScrollBarSubLine;
        const int ends = (bar->sliderValue <= bar->minimum ? 1 : 0) |
                         (bar->sliderValue >= bar->maximum ? 2 : 0) |
                         (bar->maximum > bar->minimum ? 4 : 0);
        QStyleOptionSlider layer = *bar;
        layer.subControls = bar->subControls & ~(SC_ScrollBarSlider | kButtons);
        DrawLayer(layer, bar->rect, ends, p, w);
        if (bar->subControls & SC_ScrollBarSlider) {
            // The slider with a margin for what the style draws round it, kept by its size:
            // it looks the same wherever it stands.
            const QRect knob = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, w);
            const QRect area = knob.adjusted(-kMargin, -kMargin, kMargin, kMargin) & bar->rect;
            layer.subControls = SC_ScrollBarSlider;
            if (!area.isEmpty())
                DrawLayer(layer, area,
                          (knob.left() - area.left()) | (knob.top() - area.top()) << 4 |
                              (std::min(knob.width(), 0xfff) << 8) |
                              (std::min(knob.height(), 0xfff) << 20),
                          p, w);
        }
        layer.subControls = bar->subControls & kButtons;
        if (layer.subControls)
            DrawLayer(layer, bar->rect, ends, p, w);
    }

private:
    static constexpr int kMargin = 3;
    static constexpr int kBand = 48;  // rows of a bar drawn in one copy
    using Key = std::tuple<int, int, int, int, int, int, qint64, qreal, int, int>;

    // Lays the style's drawing of opt over the rectangle area of the bar, kept on a transparent
    // image by everything the drawing depends on (extra: what else it depends on).
    void DrawLayer(const QStyleOptionSlider& opt, const QRect& area, int extra, QPainter* p,
                   const QWidget* w) const
    {
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        const Key key{int(opt.orientation),   area.width(),
                      area.height(),          int(opt.state),
                      int(opt.subControls),   int(opt.activeSubControls),
                      opt.palette.cacheKey(), dpr,
                      int(opt.direction),     extra};
        const QImage& img = Piece(key, opt, area, p, w);
        // In bands of a few rows: Qt hands a drawing of more rows to its pool threads, whose
        // wake-ups cost more than the copy.
        for (int y = 0; y < area.height(); y += kBand)
            p->drawImage(
                QRect(area.left(), area.top() + y, area.width(),
                      std::min(kBand, area.height() - y)),
                img,
                QRectF(0, y * dpr, area.width() * dpr, std::min(kBand, area.height() - y) * dpr));
    }

    const QImage& Piece(const Key& key, const QStyleOptionSlider& opt, const QRect& area,
                        const QPainter* like, const QWidget* w) const
    {
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        if (cache_.size() > 64)
            cache_.clear();  // sizes and states of long ago
        const qreal dpr = std::get<7>(key);
        QImage img(int(area.width() * dpr), int(area.height() * dpr),
                   QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        {
            QPainter ip(&img);
            ip.setPen(like->pen());
            ip.setBrush(like->brush());
            ip.setFont(like->font());
            ip.setBackground(like->background());
            ip.setRenderHints(like->renderHints());
            ip.translate(-area.topLeft());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &opt, &ip, w);
        }
        return cache_.emplace(key, std::move(img)).first->second;
    }

    mutable std::map<Key, QImage> cache_;
};

}  // namespace

void UseCachedScrollBars(QAbstractScrollArea& area)
{
    static QPointer<QStyle> shared;
    if (!shared) {
        const QStyle* app = QApplication::style();
        if (!app || qobject_cast<const QProxyStyle*>(app) || !qApp->styleSheet().isEmpty())
            return;
        QStyle* base = QStyleFactory::create(app->name());
        if (!base)
            return;
        shared = new CachedScrollBarStyle(base);
        shared->setParent(qApp);
    }
    // Opaque bars spare the repaint of the frame and the sub-window beneath them whenever a
    // key changes a bar.
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()}) {
        bar->setStyle(shared);
        bar->setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

}  // namespace qv
