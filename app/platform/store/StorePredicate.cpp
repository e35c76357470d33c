#include "app/platform/store/StorePredicate.h"

#include "app/platform/store/RecordValue.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreTable.h"

#include <QList>
#include <QRegularExpression>

namespace kuldar {

namespace {

struct Token {
    enum Kind { Name, Equal, NotEqual, And, Or, Open, Close, Argument, Nil, End } kind;
    QString text;
};

QList<Token> tokenize(const QString& format) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\s*(?:(==|=)|(!=)|(&&)|(\|\|)|(\()|(\))|(%@)|([A-Za-z_][A-Za-z0-9_]*)))"));
    QList<Token> tokens;
    qsizetype at = 0;
    while (at < format.size()) {
        if (format.at(at).isSpace()) {
            ++at;
            continue;
        }
        const QRegularExpressionMatch match = pattern.match(format, at, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            StoreError::raise(StoreErrorCode::BadPredicate,
                              QStringLiteral("Cannot read the query \"%1\" at \"%2\"").arg(format, format.mid(at)));
        at = match.capturedEnd();
        static const Token::Kind kinds[] = {Token::Equal, Token::NotEqual, Token::And, Token::Or, Token::Open, Token::Close, Token::Argument};
        Token token{Token::Name, match.captured(0).trimmed()};
        for (int group = 1; group <= 7; ++group)
            if (match.capturedLength(group)) token.kind = kinds[group - 1];
        if (token.kind == Token::Name) {
            const QString upper = token.text.toUpper();
            if (upper == QLatin1String("AND")) token.kind = Token::And;
            if (upper == QLatin1String("OR")) token.kind = Token::Or;
            if (upper == QLatin1String("NIL") || upper == QLatin1String("NULL")) token.kind = Token::Nil;
        }
        tokens.append(token);
    }
    tokens.append(Token{Token::End, {}});
    return tokens;
}

// Recursive descent over: or := and (OR and)*; and := term (AND term)*; term := "(" or ")" | name op (%@ | nil).
class Parser {
public:
    Parser(const StoreTable& table, const QString& format, const QVariantList& arguments)
        : table_(table), format_(format), arguments_(arguments), tokens_(tokenize(format)) {}

    QString parse(QVariantList& values) {
        QString sql = disjunction(values);
        if (peek().kind != Token::End) fail(QStringLiteral("unexpected \"%1\"").arg(peek().text));
        if (used_ != arguments_.size())
            fail(QStringLiteral("%1 arguments for %2 placeholders").arg(arguments_.size()).arg(used_));
        return sql;
    }

private:
    const Token& peek() const { return tokens_.at(next_); }
    const Token& take() { return tokens_.at(next_++); }
    [[noreturn]] void fail(const QString& why) const {
        StoreError::raise(StoreErrorCode::BadPredicate, QStringLiteral("The query \"%1\" on %2: %3").arg(format_, table_.className(), why));
    }

    QString disjunction(QVariantList& values) { return joined(values, Token::Or, QStringLiteral(" OR "), &Parser::conjunction); }
    QString conjunction(QVariantList& values) { return joined(values, Token::And, QStringLiteral(" AND "), &Parser::term); }

    // Operands of `next` joined by one connective.
    QString joined(QVariantList& values, Token::Kind connective, const QString& word, QString (Parser::*next)(QVariantList&)) {
        QString sql = (this->*next)(values);
        while (peek().kind == connective) {
            take();
            sql += word + (this->*next)(values);
        }
        return sql;
    }

    QString term(QVariantList& values) {
        if (peek().kind == Token::Open) {
            take();
            const QString inner = disjunction(values);
            if (take().kind != Token::Close) fail(QStringLiteral("a \"(\" is not closed"));
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        const Token name = take();
        if (name.kind != Token::Name) fail(QStringLiteral("a property name was expected"));
        const RecordProperty* property = table_.recordClass()->schema.property(name.text);
        if (!property || property->kind != RecordPropertyKind::Value)
            fail(QStringLiteral("%1 is not a plain value of the class").arg(name.text));
        const Token comparison = take();
        if (comparison.kind != Token::Equal && comparison.kind != Token::NotEqual) fail(QStringLiteral("\"==\" or \"!=\" was expected"));
        const Token operand = take();
        QVariant value;
        if (operand.kind == Token::Argument) {
            if (used_ >= arguments_.size()) fail(QStringLiteral("more placeholders than arguments"));
            try {
                value = RecordValue::toSql(*property, RecordValue::normalized(*property, arguments_.at(used_++)));
            } catch (const Error& error) {
                fail(error.message());
            }
        } else if (operand.kind != Token::Nil) {
            fail(QStringLiteral("\"%@\" or nil was expected"));
        }
        values.append(value);
        return StoreTable::quoted(property->name) + (comparison.kind == Token::Equal ? QStringLiteral(" IS ?") : QStringLiteral(" IS NOT ?"));
    }

    const StoreTable& table_;
    const QString& format_;
    const QVariantList& arguments_;
    QList<Token> tokens_;
    qsizetype next_ = 0;
    qsizetype used_ = 0;
};

}  // namespace

StorePredicate::StorePredicate(const StoreTable& table, const QString& format, const QVariantList& arguments) {
    sql_ = Parser(table, format, arguments).parse(values_);
}

}  // namespace kuldar
