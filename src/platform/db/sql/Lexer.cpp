// The tokenizer of the program's SQL dialect.
#include "platform/db/sql/Lexer.h"

#include "platform/db/EngineError.h"

namespace ks::db::sql {

namespace {

// A digit cannot start a word, so "2nd" comes out as the Integer 2 followed by the Word nd.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Both the scanner's errors and the NUL check go through here, so the caller's number decides
// whether the text is reported as a bad expression or as bad criteria.
[[noreturn]] void fail(int number, const QString& what)
{
    throw EngineError(number, QStringLiteral("Syntax error in query expression: %1.").arg(what));
}

} // namespace

// One left-to-right pass. Each branch starts with i on the first character of a token and must
// leave i just past its last one, or the loop would stall or read text twice. An empty or blank
// text gives a list holding just the End token.
std::vector<Token> Tokenize(const QString& text, int errorNumber)
{
    std::vector<Token> out;
    const int n = int(text.size());
    // SQLite reads statement text only up to a NUL, so no token may hold one.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        fail(errorNumber, QStringLiteral("a NUL character at %1").arg(nul + 1));
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        // Taken before i moves, so the position points at the opening bracket, quote or hash even
        // though the token's text leaves those out.
        t.pos = i;
        if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            // One trailing $ belongs to the word, which keeps Left$ whole. Characters after it
            // start a new token.
            if (j < n && text.at(j) == QLatin1Char('$'))
                ++j;
            t.kind = TokenKind::Word;
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('[')) {
            // The first ] closes the name, so a bracketed name cannot contain one, while a [
            // inside is an ordinary character.
            const int close = int(text.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0)
                fail(errorNumber, QStringLiteral("missing ] after '%1'").arg(text.mid(i, 20)));
            t.kind = TokenKind::Bracketed;
            t.text = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text.at(j) == c) {
                    // A doubled quote stands for one quote of the same kind: 'it''s' yields it's.
                    // The other kind of quote needs no doubling, and '' with nothing between
                    // yields an empty string.
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text.at(j);
                ++j;
            }
            if (!closed)
                fail(errorNumber, QStringLiteral("missing closing quote"));
            t.kind = TokenKind::String;
            t.text = value;
            i = j;
        } else if (c == QLatin1Char('#')) {
            const int close = int(text.indexOf(QLatin1Char('#'), i + 1));
            if (close < 0)
                fail(errorNumber, QStringLiteral("missing # after a date"));
            t.kind = TokenKind::Date;
            t.text = text.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && text.at(i + 1).isDigit())) {
            // A sign is never part of a number: -5 becomes the Symbol - and the Integer 5, and the
            // parser joins them. The text keeps its source spelling, so "5." and ".5" are Real
            // tokens as written.
            int j = i;
            bool real = false;
            while (j < n && text.at(j).isDigit())
                ++j;
            if (j < n && text.at(j) == QLatin1Char('.')) {
                real = true;
                ++j;
                while (j < n && text.at(j).isDigit())
                    ++j;
            }
            if (j < n && (text.at(j) == QLatin1Char('e') || text.at(j) == QLatin1Char('E'))) {
                // The exponent is scanned with k and taken over into j only once a digit is found.
                // So 1e5 is one Real, while 1e gives the Integer 1 and the Word e.
                int k = j + 1;
                if (k < n && (text.at(k) == QLatin1Char('+') || text.at(k) == QLatin1Char('-')))
                    ++k;
                if (k < n && text.at(k).isDigit()) {
                    real = true;
                    j = k;
                    while (j < n && text.at(j).isDigit())
                        ++j;
                }
            }
            t.kind = real ? TokenKind::Real : TokenKind::Integer;
            t.text = text.mid(i, j - i);
            // After this check an Integer token's text converts to a qint64 without failing, which
            // columnDef relies on when it reads a size. 9223372036854775807 stays an Integer, and
            // one more makes it a Real.
            if (!real) {
                bool ok = false;
                t.text.toLongLong(&ok);
                if (!ok)
                    t.kind = TokenKind::Real; // too long for 64 bits: a Double, as the engine reads it
            }
            i = j;
        } else if (c == QLatin1Char('?')) {
            t.kind = TokenKind::Param;
            t.text = QStringLiteral("?");
            ++i;
        } else {
            static const QString singles = QStringLiteral("(),.!;*+-/\\&^=");
            t.kind = TokenKind::Symbol;
            if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
                // The pairs are tried before the single character, else <= would come out as two
                // tokens. Just <=, >= and <> are joined; =< stays two symbols.
                if (i + 1 < n
                    && (text.at(i + 1) == QLatin1Char('=') || (c == QLatin1Char('<') && text.at(i + 1) == QLatin1Char('>')))) {
                    t.text = text.mid(i, 2);
                    i += 2;
                } else {
                    t.text = QString(c);
                    ++i;
                }
            } else if (singles.contains(c)) {
                t.text = QString(c);
                ++i;
            } else {
                fail(errorNumber, QStringLiteral("unexpected character '%1'").arg(c));
            }
        }
        out.push_back(std::move(t));
    }
    // The parser's lookahead stops on this token, so the list must never be returned without it.
    // Its position is the text's length.
    Token end;
    end.kind = TokenKind::End;
    end.pos = n;
    out.push_back(end);
    return out;
}

} // namespace ks::db::sql
