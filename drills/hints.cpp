#include "drills/hints.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "chardata/fields.h"

namespace tyvarel {

QImage LoadPicture(int n) {
    // Resource names are stored upper case; "MywbGIF12" finds "MYWBGIF12".
    const QString name = (QStringLiteral("MywbGIF") + QString::number(n)).toUpper();
    QFile resource(QStringLiteral(":/") + name);
    if (!resource.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&resource, "gif");
    return reader.read();
}

Hints::Hints(WindowOperations& window, SlotArrays& items) : window_(window), slots_(items) {}

void Hints::Edit1KeyDown(int vk) {
    if (vk < kVkF1 || vk > kVkF4) return;
    const int slot = vk - kVkF1 + 1;
    switch (window_.selectedMode()) {
        case 3: window_.setHintText(LowerAscii(slots_.pyslots[slot].code)); break;
        case 4: window_.setHintText(slots_.wbzgslots[slot].code); break;
        case 5: window_.setHintText(slots_.wb1slots[slot].code); break;
        case 6:
            window_.setHintText(slots_.wb2slots[slot].code);
            ShowPicture(slots_.wb2slots[slot].picno);
            break;
        case 7: {
            kytcharset& item = slots_.wbslots[slot];
            if (item.hintcycle >= 1 && item.hintcycle <= 4) {
                window_.setHintText(item.codes[item.hintcycle]);
            }
            item.hintcycle = item.hintcycle < 4 ? item.hintcycle + 1 : 1;
            ShowPicture(item.picno);
            break;
        }
        default: break;
    }
}

void Hints::ShowPicture(int n) {
    const QImage picture = LoadPicture(n);
    if (picture.isNull()) {
        window_.clearPicture();
        return;
    }
    window_.showPicture(picture);
}

}  // namespace tyvarel
