#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <memory>

class IniFile;
class SchemeRules;

// Colour, font style and background of one kind of text. Only these are drawn from a style; the
// editor's own font face and size apply to all text.
struct TextStyle {
    QColor colour;
    bool bold = false;
    bool italic = false;
    QColor background = Qt::white;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

enum class ElementKind { Keyword, Quote, Symbol };

// One entry of a scheme's ordered list of element styles (the options dialog lists their names).
struct ElementStyle {
    QString name;
    ElementKind kind = ElementKind::Keyword;
    TextStyle style;
    QStringList keywords; // Keyword: compared without regard to case; duplicates kept as listed
    QChar quote;          // Quote: the character that opens and closes it
    QString symbols;      // Symbol: its set of characters
};

// One highlighting scheme: comment markers, the fixed comment and number styles and the element
// styles. Only the element colours change at run time; every editor showing the scheme follows
// them (stylesChanged).
class HighlightScheme : public QObject {
    Q_OBJECT

public:
    HighlightScheme(QString name, QString lineComment, QString blockLeft, QString blockRight,
                    TextStyle comment, TextStyle number, QList<ElementStyle> elements,
                    QObject* parent = nullptr);
    ~HighlightScheme() override;

    const QString& name() const { return m_name; }
    const QString& lineComment() const { return m_lineComment; }
    const QString& blockCommentLeft() const { return m_blockLeft; }
    const QString& blockCommentRight() const { return m_blockRight; }
    const TextStyle& commentStyle() const { return m_comment; }
    const TextStyle& numberStyle() const { return m_number; }
    const QList<ElementStyle>& elements() const { return m_elements; }
    int elementCount() const { return int(m_elements.size()); }
    const ElementStyle& element(int i) const { return m_elements.at(i); }

    QColor elementColour(int i) const { return m_elements.at(i).style.colour; }
    void setElementColour(int i, const QColor& colour);
    QList<QColor> elementColours() const;
    // Missing entries leave their styles as they are; one notification for all.
    void setElementColours(const QList<QColor>& colours);

    // The prepared form the colouring works from (character classes, keyword lookup).
    const SchemeRules& rules() const { return *m_rules; }

signals:
    void stylesChanged();

private:
    QString m_name;
    QString m_lineComment;
    QString m_blockLeft;
    QString m_blockRight;
    TextStyle m_comment;
    TextStyle m_number;
    QList<ElementStyle> m_elements;
    std::unique_ptr<const SchemeRules> m_rules;
};

// The five schemes, in the order of their Setting.ini sections and the options dialog's pages.
enum class SchemeId { Html, Js, Basic, Css, Sql };

class HighlightSchemes {
public:
    static constexpr int kCount = 5;

    HighlightSchemes(); // every element colour black until the settings are applied
    HighlightSchemes(const HighlightSchemes&) = delete;
    HighlightSchemes& operator=(const HighlightSchemes&) = delete;

    HighlightScheme& at(int index) const { return *m_schemes.at(index); }
    HighlightScheme& scheme(SchemeId id) const { return at(int(id)); }
    HighlightScheme* find(QStringView name) const;    // "HTML", "JS", "Basic", "CSS", "SQL"
    int indexOf(const HighlightScheme* scheme) const; // -1 when not one of these five

    // Element colours from Setting.ini's five *SYNTAX sections (missing or bad keys: black).
    void applySettingColours(const IniFile& ini);
    // The same from lists already read, one per scheme in this order (as TMAIN keeps them).
    void applyColours(const QList<QList<QColor>>& colours);
    // Writes the twenty current element colours under their keys.
    void writeSettingColours(IniFile& ini) const;

private:
    std::array<std::unique_ptr<HighlightScheme>, kCount> m_schemes;
};

// Builds one scheme from the fixed data (name as in SchemeId order).
std::unique_ptr<HighlightScheme> makeHighlightScheme(SchemeId id);
