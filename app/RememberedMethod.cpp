#include "RememberedMethod.hpp"

#include <QString>

#include "UserSettings.hpp"

namespace varnel {

namespace {

const QString kMethodKey = QStringLiteral("conversion/method");
const QString kResamplingKey = QStringLiteral("conversion/resampling");
const QString kGammaKey = QStringLiteral("conversion/gamma");
const QString kContrastKey = QStringLiteral("conversion/contrast");
const QString kInvertKey = QStringLiteral("conversion/invert");

const QString kArea = QStringLiteral("area");
const QString kNearest = QStringLiteral("nearest");

}  // namespace

MethodOptions rememberedMethodOptions() {
    const auto settings = userSettings();
    MethodOptions method;
    const QByteArray name = settings->value(kMethodKey).toString().toLatin1();
    if (const auto known = methodFromName(std::string_view(name.constData(), std::size_t(name.size())))) {
        method.method = *known;
    }
    const QString resampling = settings->value(kResamplingKey).toString();
    if (resampling == kArea) method.resampling = Resampling::Area;
    if (resampling == kNearest) method.resampling = Resampling::Nearest;
    bool ok = false;
    const double gamma = settings->value(kGammaKey).toDouble(&ok);
    if (ok && gamma >= kGammaMin && gamma <= kGammaMax) method.tone.gamma = gamma;
    const int contrast = settings->value(kContrastKey).toInt(&ok);
    if (ok && contrast >= kContrastMin && contrast <= kContrastMax) method.tone.contrast = contrast;
    method.tone.invert = settings->value(kInvertKey).toBool();
    return method;
}

void rememberMethodOptions(const MethodOptions& method) {
    const auto settings = userSettings();
    const std::string_view name = methodName(method.method);
    settings->setValue(kMethodKey, QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (method.resampling) {
        settings->setValue(kResamplingKey, *method.resampling == Resampling::Area ? kArea : kNearest);
    } else {
        settings->remove(kResamplingKey);  // the method's own
    }
    settings->setValue(kGammaKey, method.tone.gamma);
    settings->setValue(kContrastKey, method.tone.contrast);
    settings->setValue(kInvertKey, method.tone.invert);
}

}  // namespace varnel
