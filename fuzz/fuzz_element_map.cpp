// The live preview's source map: any bytes parse; every offset finds an element inside the
// text, and every element is found again by its path.

#include "preview/element_map.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ElementMap map = ElementMap::build(bytes);
    if (map.isEmpty())
        __builtin_trap();
    const qsizetype end = map.element(0).extentEnd;
    for (qsizetype offset = 0; offset <= end; offset += 1 + end / 64) {
        const int index = map.elementAt(offset);
        if (index < 0 || map.elementAtPath(map.pathOf(index)) != index)
            __builtin_trap();
        const ElementMap::Element& e = map.element(index);
        // The caret after the last character stands on the last character.
        const qsizetype at = offset == end && end > 0 ? end - 1 : offset;
        if (index != 0 && (at < e.start || at >= e.extentEnd))
            __builtin_trap();
    }
    return 0;
}
