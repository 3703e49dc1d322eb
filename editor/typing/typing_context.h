#pragma once

#include <string>
#include <string_view>

// What the text before the caret asks for, as plain functions over UTF-8 bytes. Callers pass a
// bounded window of text (the caret at its end, or at a given offset), so no rule costs time in
// proportion to the document.
namespace typing {

// The language of the document's highlighting scheme; inside an HTML document, <style> holds
// CSS and <script> JavaScript.
enum class Language { None, Html, Css, Js };

enum class ListKind {
    None,
    Element,        // after "<": prefix
    EndTag,         // after "</": prefix; tag = the innermost open element
    Attribute,      // inside a start tag: tag, prefix
    AttributeValue, // inside a quoted value: tag, attribute, prefix
    Entity,         // after "&": prefix
    CssProperty,    // inside a rule block: prefix
    CssValue,       // after "property:": attribute = the property, prefix
    JsWord,         // a JavaScript name: prefix
};

struct Context {
    ListKind kind = ListKind::None;
    std::string prefix; // what is typed of the name so far (its start is end - prefix.size())
    std::string tag;    // lower case
    std::string attribute;
    friend bool operator==(const Context&, const Context&) = default;
};

bool isVoidElement(std::string_view lowerName);

// The language at the end of `before` in a document of language `document`.
Language languageAt(std::string_view before, Language document);

// The list the caret at the end of `before` is in.
Context contextAt(std::string_view before, Language document);

// The innermost element open at the end of `before` (lower case; empty when none): start tags
// not closed by their end tag, void and self-closed elements left out.
std::string innermostOpenElement(std::string_view before);

// When `before` ends with the ">" of an HTML start tag, the element's name (lower case) whose
// end tag a typed ">" adds; empty for a void element, a self-closed tag, an end tag, a comment,
// or a ">" inside a quoted value or outside HTML.
std::string elementToClose(std::string_view before, Language document);

// Whether `after` (the text after the caret) begins, past white space, with "</name".
bool endTagFollows(std::string_view after, std::string_view name);

} // namespace typing
