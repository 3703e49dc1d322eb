#include "markup/image/image_tag.h"

namespace image_tag {

QString build(const QString& name, const QString& width, const QString& height, const QString& alt,
              const QString& border) {
    // Concatenated rather than arg(): a field holding "%1" stays as typed.
    return QLatin1String("<img src=\"") + name + QLatin1String("\" width=\"") + width +
           QLatin1String("\" height=\"") + height + QLatin1String("\" alt=\"") + alt +
           QLatin1String("\" border=\"") + border + QLatin1String("\">");
}

} // namespace image_tag
