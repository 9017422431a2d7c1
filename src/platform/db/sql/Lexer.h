#pragma once
// Tokens of the program's SQL dialect. Keywords are plain words here: whether a word is a
// keyword depends on where it stands (GROUP is a field unless BY follows), so the parser decides.
#include <QString>

#include <vector>

namespace ks::db::sql {

enum class TokenKind {
    Word,      // a bare name or keyword (may end in $: Left$)
    Bracketed, // [name]: always a name, never a keyword
    String,    // '...' or "...", quotes undone
    Integer,
    Real,
    Date,   // #...#, the text between the hashes
    Param,  // ?
    Symbol, // ( ) , . ! ; * + - / \ & ^ = <> < > <= >=
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text; // the name, string value, number or date text, or the symbol
    int pos = 0;  // offset in the source text
};

// Splits TEXT into tokens, ending with one End token. Throws EngineError(errorNumber) for an
// unterminated literal or a character the dialect does not have.
std::vector<Token> Tokenize(const QString& text, int errorNumber);

} // namespace ks::db::sql
