#include "preview/element_map.h"

#include <gumbo.h>

#include <algorithm>
#include <utility>

namespace {

bool isElement(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// Byte offsets to character offsets: one sweep over the text for all offsets, in order.
class OffsetConverter {
public:
    explicit OffsetConverter(QByteArrayView utf8) : m_text(utf8) {}

    void want(qsizetype* byteOffset) { m_wanted.push_back(byteOffset); }

    void convert() {
        std::sort(m_wanted.begin(), m_wanted.end(),
                  [](const qsizetype* a, const qsizetype* b) { return *a < *b; });
        qsizetype byte = 0;
        qsizetype characters = 0;
        for (qsizetype* wanted : m_wanted) {
            const qsizetype target = std::clamp<qsizetype>(*wanted, 0, m_text.size());
            for (; byte < target; ++byte) {
                if ((uchar(m_text[byte]) & 0xC0) != 0x80)
                    ++characters;
            }
            *wanted = characters;
        }
    }

private:
    QByteArrayView m_text;
    std::vector<qsizetype*> m_wanted;
};

} // namespace

ElementMap ElementMap::build(QByteArrayView utf8) {
    ElementMap map;
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // errors are not shown; recording them only costs time
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), size_t(utf8.size()));
    if (!output)
        return map;

    // Pre-order walk without recursion: a page may nest deeper than any stack.
    std::vector<std::pair<const GumboNode*, int>> stack{{output->root, -1}};
    std::vector<qsizetype> ownEnd;
    std::vector<bool> implied;
    while (!stack.empty()) {
        auto [node, parent] = stack.back();
        stack.pop_back();
        const GumboElement& e = node->v.element;
        const int index = int(map.m_elements.size());
        Element element;
        element.parent = parent;
        const bool isImplied = e.original_tag.length == 0;
        // Implied elements take their start from their children (below); gumbo's own position
        // for them is the token that made the parser make them up. Every element ends where
        // its end tag ends, or at the token that closed it.
        element.start = qsizetype(e.start_pos.offset);
        qsizetype end =
            isImplied ? element.start : qsizetype(e.start_pos.offset + e.original_tag.length);
        if (e.end_pos.offset >= e.start_pos.offset)
            end = std::max(end, qsizetype(e.end_pos.offset + e.original_end_tag.length));
        implied.push_back(isImplied);
        ownEnd.push_back(end);
        if (parent >= 0) {
            Element& p = map.m_elements[std::size_t(parent)];
            element.indexInParent = int(p.children.size());
            p.children.push_back(index);
        }
        map.m_elements.push_back(std::move(element));
        // Template contents live in a separate fragment in the DOM: no path reaches them.
        if (node->type == GUMBO_NODE_TEMPLATE)
            continue;
        const GumboVector& children = e.children;
        for (unsigned int i = children.length; i-- > 0;) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (isElement(child))
                stack.push_back({child, index});
        }
    }
    gumbo_destroy_output(&options, output);

    // Extents grow by their children's, children last: walk backwards through document order.
    for (std::size_t i = map.m_elements.size(); i-- > 0;) {
        Element& element = map.m_elements[i];
        element.extentEnd = ownEnd[i];
        bool first = true;
        for (int child : element.children) {
            const Element& c = map.m_elements[std::size_t(child)];
            if (implied[i] && (first || c.start < element.start))
                element.start = c.start;
            first = false;
            element.extentEnd = std::max(element.extentEnd, c.extentEnd);
        }
        element.extentEnd = std::max(element.extentEnd, element.start);
    }
    OffsetConverter converter(utf8);
    for (Element& element : map.m_elements) {
        converter.want(&element.start);
        converter.want(&element.extentEnd);
    }
    converter.convert();
    if (!map.m_elements.empty()) {
        // The root element covers the whole text, however much lies outside its tags.
        map.m_elements.front().start = 0;
        OffsetConverter whole(utf8);
        qsizetype end = utf8.size();
        whole.want(&end);
        whole.convert();
        map.m_elements.front().extentEnd = end;
    }
    return map;
}

int ElementMap::elementAt(qsizetype offset) const {
    if (m_elements.empty() || offset < 0 || offset > m_elements.front().extentEnd)
        return -1;
    // The caret after the last character stands on the last character.
    if (offset == m_elements.front().extentEnd && offset > 0)
        --offset;
    int current = 0;
    for (;;) {
        int next = -1;
        // Of the children that cover the offset, the one that starts last: tree order is source
        // order but for content moved out of tables, which a table then appears to cover.
        for (int child : m_elements[std::size_t(current)].children) {
            const Element& c = m_elements[std::size_t(child)];
            if (c.start <= offset && offset < c.extentEnd &&
                (next < 0 || c.start >= m_elements[std::size_t(next)].start))
                next = child;
        }
        if (next < 0)
            return current;
        current = next;
    }
}

QList<int> ElementMap::pathOf(int index) const {
    QList<int> path;
    if (index < 0 || index >= size())
        return path;
    for (int i = index; m_elements[std::size_t(i)].parent >= 0;
         i = m_elements[std::size_t(i)].parent)
        path.prepend(m_elements[std::size_t(i)].indexInParent);
    return path;
}

int ElementMap::elementAtPath(const QList<int>& path) const {
    if (m_elements.empty())
        return -1;
    int current = 0;
    for (int step : path) {
        const auto& children = m_elements[std::size_t(current)].children;
        if (step < 0 || step >= int(children.size()))
            return -1;
        current = children[std::size_t(step)];
    }
    return current;
}
