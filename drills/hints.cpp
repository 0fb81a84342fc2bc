#include "drills/hints.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QList>

#include "chardata/fields.h"

namespace tyvarel {

namespace {

QImage ReadGif(const QString& path) {
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&resource, "gif");
    return reader.read();
}

// The pixel ratios the picture set was drawn for besides 1, smallest first.
const QList<int>& Renditions() {
    static const QList<int> ratios = [] {
        QList<int> found;
        for (int s = 2; s <= 4; ++s)
            if (QDir(QStringLiteral(":/pictures/%1x").arg(s)).exists()) found.append(s);
        return found;
    }();
    return ratios;
}

}  // namespace

QImage LoadPicture(int n) {
    // Resource names are stored upper case; "MywbGIF12" finds "MYWBGIF12".
    const QString name = (QStringLiteral("MywbGIF") + QString::number(n)).toUpper();
    return ReadGif(QStringLiteral(":/") + name);
}

QImage LoadPicture(int n, qreal pixelRatio) {
    const QList<int>& ratios = Renditions();
    if (pixelRatio <= 1 || ratios.isEmpty()) return LoadPicture(n);
    int ratio = ratios.last();
    for (int s : ratios)
        if (s >= pixelRatio) {
            ratio = s;
            break;
        }
    QImage picture = ReadGif(QStringLiteral(":/pictures/%1x/%2").arg(ratio).arg(n));
    if (picture.isNull()) return LoadPicture(n);
    if (pixelRatio != ratio) {
        // A screen between the drawn ratios (125 %, 150 %) gets the picture
        // smoothly resampled to its own pixels: the box would otherwise drop
        // or double pixels of the rendition.
        const QSize pixels(qRound(picture.width() * pixelRatio / ratio),
                           qRound(picture.height() * pixelRatio / ratio));
        picture = picture.convertToFormat(QImage::Format_RGB32)
                      .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(pixelRatio);
        return picture;
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

Hints::Hints(HintView& window, SlotArrays& items) : window_(window), slots_(items) {}

void Hints::showHint(int vk) {
    if (vk < kVkF1 || vk > kVkF4) return;
    const int mode = window_.selectedMode();
    if (!IsCodeMode(mode)) return;
    const Mode& m = kModes[mode];
    kytcharset& item = slots_[mode][vk - kVkF1 + 1];
    switch (m.hint) {
        case HintRule::kNone:
            return;
        case HintRule::kCode:
            window_.setHintText(item.codes[1]);
            break;
        case HintRule::kLowerPinyin:
            window_.setHintText(LowerAscii(item.codes[1]));
            break;
        case HintRule::kCodeCycle:
            if (item.hintcycle >= 1 && item.hintcycle <= m.layout.codeCount) {
                window_.setHintText(item.codes[item.hintcycle]);
            }
            item.hintcycle = item.hintcycle < m.layout.codeCount ? item.hintcycle + 1 : 1;
            break;
    }
    if (hinted_) hinted_(vk - kVkF1 + 1);
    if (m.pictures != PictureRule::kNone) ShowPicture(item.picno);
}

void Hints::ShowPicture(int n) {
    const QImage picture = LoadPicture(n, window_.picturePixelRatio());
    if (picture.isNull()) {
        window_.clearPicture();
        return;
    }
    window_.showPicture(picture);
}

}  // namespace tyvarel
