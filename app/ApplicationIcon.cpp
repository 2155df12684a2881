#include "ApplicationIcon.hpp"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace varnel {

namespace {

constexpr std::array kSizes{16, 24, 32, 48, 64, 128, 256};

class ApplicationIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        // The smallest picture that covers the size, scaled down to it.
        const int wanted = std::max(size.width(), size.height());
        std::size_t chosen = 0;
        while (chosen + 1 < kSizes.size() && kSizes[chosen] < wanted) ++chosen;
        QPixmap& pixmap = m_decoded[chosen];
        if (pixmap.isNull()) pixmap = QPixmap(QStringLiteral(":/icons/varnel-%1.png").arg(kSizes[chosen]));
        if (pixmap.width() <= size.width() && pixmap.height() <= size.height()) return pixmap;
        return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int largest = kSizes.back();
        return {std::min(size.width(), largest), std::min(size.height(), largest)};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int size : kSizes) sizes.append(QSize(size, size));
        return sizes;
    }

    QIconEngine* clone() const override { return new ApplicationIconEngine(*this); }

private:
    std::array<QPixmap, kSizes.size()> m_decoded;
};

}  // namespace

QIcon applicationIcon() { return QIcon(new ApplicationIconEngine); }

}  // namespace varnel
