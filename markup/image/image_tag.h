#pragma once

#include <QString>

namespace image_tag {

// "Вставить рисунок": an image tag with empty attributes.
inline constexpr char16_t kEmptyFragment[] =
    u"<img src=\"\" width=\"\" height=\"\" alt=\"\" border=\"0\">";

// The image dialog's tag, each field's text exactly as it stands.
QString build(const QString& name, const QString& width, const QString& height, const QString& alt,
              const QString& border);

} // namespace image_tag
