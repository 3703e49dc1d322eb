#pragma once

#include <QByteArrayView>
#include <QList>

#include <vector>

// Where each element of a page lies in its source, as an HTML5 parser builds the tree (so that
// it matches the tree a browser builds from the same text): implied elements, unclosed tags,
// foster-parented table content and all. Offsets are the editor's: characters, every line break
// counted as it stands in the editor's bytes (CR LF is two).
//
// A path names an element the way the page's DOM can find it again: the index among element
// children at each level, starting below the root element (the empty path is <html>).
class ElementMap {
public:
    struct Element {
        qsizetype start =
            0; // first character of the start tag; for an implied one, its first child's
        qsizetype extentEnd = 0; // just after everything the element covers (end tag included)
        int parent = -1;
        int indexInParent = 0; // among element siblings
        std::vector<int> children;
    };

    // Parses UTF-8 text (the editor's bytes). Any input is accepted.
    static ElementMap build(QByteArrayView utf8);

    bool isEmpty() const { return m_elements.empty(); }
    int size() const { return int(m_elements.size()); }
    const Element& element(int index) const { return m_elements[std::size_t(index)]; }

    // The innermost element whose source covers the character at offset; -1 outside all (the
    // root element covers the whole text, so only an empty map gives -1 inside the text).
    int elementAt(qsizetype offset) const;
    QList<int> pathOf(int index) const;
    // -1 when the path names no element.
    int elementAtPath(const QList<int>& path) const;

private:
    std::vector<Element> m_elements; // [0] is the root element, the rest in document order
};
