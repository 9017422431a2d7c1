// The statement tokenizer and parser on any text: a refusal is an engine error, never a crash or
// a hang.
#include "platform/db/EngineError.h"
#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Lexer.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace ks::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        sql::Tokenize(text, errSyntaxInExpression);
    } catch (const EngineError&) {}
    try {
        sql::ParseStatement(text);
    } catch (const EngineError&) {}
    try {
        sql::ParseCriteria(text);
    } catch (const EngineError&) {}
    return 0;
}
