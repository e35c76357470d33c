/*
 * Translates a query text into an SQL condition with "?" marks and the list of values to bind to
 * them. The text is first cut into tokens, then a recursive descent parser reads them from left to
 * right, checking property names against the table's schema as it goes. SQL text is returned up
 * the call chain, while values are appended to one shared list, so the order of the marks and of
 * the values must stay the same. Errors in the text or its arguments are raised on the way, and
 * the parser lives only for the one parse.
 */
#include "app/platform/store/StorePredicate.h"

#include "app/platform/store/RecordValue.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreTable.h"

#include <QList>
#include <QRegularExpression>

namespace kuldar {

namespace {

// text is the piece of the query as written, used for property names and in error messages; the
// End token has none.
struct Token {
    enum Kind { Name, Equal, NotEqual, ContainsIgnoringCase, And, Or, Open, Close, Argument, Nil, Any, End } kind;
    QString text;
};

QList<Token> tokenize(const QString& format) {
    // The order of the alternatives matters: "==" is tried before "=", and CONTAINS[c] before
    // names, or it would be read as a name followed by an unreadable "[". A name takes one dot at
    // most, so "a.b.c" is refused at ".c".
    static const QRegularExpression pattern(
        QStringLiteral(R"(\s*(?:(==|=)|(!=)|(&&)|(\|\|)|(\()|(\))|(%@)|(CONTAINS\[c\])|([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)))"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Token> tokens;
    qsizetype at = 0;
    while (at < format.size()) {
        // Blanks are skipped here because the pattern needs a token after them; trailing blanks
        // would otherwise be reported as unreadable.
        if (format.at(at).isSpace()) {
            ++at;
            continue;
        }
        // Anchoring makes the match start exactly at this position; without it, unreadable
        // characters would be skipped silently to the next token.
        const QRegularExpressionMatch match = pattern.match(format, at, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            StoreError::raise(StoreErrorCode::BadPredicate,
                              QStringLiteral("Cannot read the query \"%1\" at \"%2\"").arg(format, format.mid(at)));
        at = match.capturedEnd();
        // Indexed by capture group minus one, so it must follow the order of the groups in the
        // pattern: "&&" is group 3 and gives kinds[2], And. The ninth group, a name, has no entry
        // and keeps the kind Name.
        static const Token::Kind kinds[] = {Token::Equal, Token::NotEqual, Token::And,      Token::Or,
                                            Token::Open,  Token::Close,    Token::Argument, Token::ContainsIgnoringCase};
        Token token{Token::Name, match.captured(0).trimmed()};
        for (int group = 1; group <= 8; ++group)
            if (match.capturedLength(group)) token.kind = kinds[group - 1];
        // Whole words are compared, so "order" stays a name although it begins with "or". A
        // property spelled like one of these words, in whatever case, cannot be named in a query.
        if (token.kind == Token::Name) {
            const QString upper = token.text.toUpper();
            if (upper == QLatin1String("AND")) token.kind = Token::And;
            if (upper == QLatin1String("OR")) token.kind = Token::Or;
            if (upper == QLatin1String("NIL") || upper == QLatin1String("NULL")) token.kind = Token::Nil;
            if (upper == QLatin1String("ANY")) token.kind = Token::Any;
        }
        tokens.append(token);
    }
    // The closing token lets peek() look ahead without a bounds check, even for an empty text.
    tokens.append(Token{Token::End, {}});
    return tokens;
}

// Recursive descent over: or := and (OR and)*; and := term (AND term)*;
// term := "(" or ")" | name (== | !=) (%@ | nil) | name CONTAINS[c] %@ | ANY list.name == (%@ | nil).
class Parser {
public:
    Parser(const StoreTable& table, const QString& format, const QVariantList& arguments, const StorePredicate::Tables& tables)
        : table_(table), tables_(tables), format_(format), arguments_(arguments), tokens_(tokenize(format)) {}

    // For "(a == %@ OR b == %@) AND c != nil" the result is (a IS ? OR b IS ?) AND c IS NOT ?,
    // with the names quoted. Three values are bound but only two arguments used, since nil binds a
    // null of its own; hence the count is checked on used_, not on values.
    QString parse(QVariantList& values) {
        QString sql = disjunction(values);
        if (peek().kind != Token::End) fail(QStringLiteral("unexpected \"%1\"").arg(peek().text));
        if (used_ != arguments_.size())
            fail(QStringLiteral("%1 arguments for %2 placeholders").arg(arguments_.size()).arg(used_));
        return sql;
    }

private:
    const Token& peek() const { return tokens_.at(next_); }
    // Taking End moves next_ past the list, so a caller that gets End must fail before it looks at
    // another token.
    const Token& take() { return tokens_.at(next_++); }
    [[noreturn]] void fail(const QString& why) const {
        StoreError::raise(StoreErrorCode::BadPredicate, QStringLiteral("The query \"%1\" on %2: %3").arg(format_, table_.className(), why));
    }

    // Each level calls the tighter one, which makes AND bind before OR. The SQL needs no added
    // parentheses, because SQL ranks the two the same way.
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
            // The parentheses are carried into the SQL; without them "(a OR b) AND c" would be
            // regrouped as a OR (b AND c).
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        if (peek().kind == Token::Any) {
            take();
            return anyOfList(values);
        }
        const Token name = take();
        if (name.kind != Token::Name) fail(QStringLiteral("a property name was expected"));
        const RecordProperty& property = valueProperty(table_, name.text);
        const Token comparison = take();
        if (comparison.kind == Token::ContainsIgnoringCase) return containsIgnoringCase(property, values);
        if (comparison.kind != Token::Equal && comparison.kind != Token::NotEqual) fail(QStringLiteral("\"==\", \"!=\" or CONTAINS[c] was expected"));
        values.append(operand(property, true));
        // IS and IS NOT treat null as an ordinary value; with "=" a comparison with a bound null
        // would match no row.
        return StoreTable::quoted(property.name) + (comparison.kind == Token::Equal ? QStringLiteral(" IS ?") : QStringLiteral(" IS NOT ?"));
    }

    const RecordProperty& valueProperty(const StoreTable& table, const QString& name) const {
        const RecordProperty* property = table.recordClass()->schema.property(name);
        if (!property || property->kind != RecordPropertyKind::Value)
            fail(QStringLiteral("%1 is not a plain value of %2").arg(name, table.className()));
        return *property;
    }

    // The next argument converted to the property's type; none for nil where nil may stand.
    QVariant operand(const RecordProperty& property, bool nilAllowed) {
        const Token operand = take();
        if (operand.kind == Token::Nil && nilAllowed) return {};
        if (operand.kind != Token::Argument) fail(nilAllowed ? QStringLiteral("\"%@\" or nil was expected") : QStringLiteral("\"%@\" was expected"));
        // Checked before at(), which requires an index within the list.
        if (used_ >= arguments_.size()) fail(QStringLiteral("more placeholders than arguments"));
        try {
            return RecordValue::toSql(property, RecordValue::normalized(property, arguments_.at(used_++)));
        } catch (const Error& error) {
            // A value that does not convert is reported again as BadPredicate, with the query and
            // the class named.
            fail(error.message());
        }
    }

    // instr() rather than LIKE: the text is found as it stands, "%" and "_" included. Both sides
    // are case-folded for every letter (SQLite's lower() folds ASCII only); the argument here.
    QString containsIgnoringCase(const RecordProperty& property, QVariantList& values) {
        const QVariant text = operand(property, false);
        // The word nil is already refused by operand(); this catches an argument that is itself
        // null.
        if (text.isNull()) fail(QStringLiteral("CONTAINS[c] needs a text"));
        values.append(text.toString().toCaseFolded());
        return QStringLiteral("instr(%1(%2), ?) > 0").arg(SqliteConnection::caseFoldFunction, StoreTable::quoted(property.name));
    }

    // "ANY list.property == %@": one of the listed records has that value.
    QString anyOfList(QVariantList& values) {
        const Token path = take();
        // In "robots.identifier" the dot is at 6: left(6) gives the list "robots" and mid(7) the
        // property "identifier". Without a dot the index is -1, which is refused before it is
        // used.
        const qsizetype dot = path.text.indexOf(QLatin1Char('.'));
        if (path.kind != Token::Name || dot < 0) fail(QStringLiteral("ANY needs list.property"));
        const RecordProperty* list = table_.recordClass()->schema.property(path.text.left(dot));
        if (!list || list->kind != RecordPropertyKind::List) fail(QStringLiteral("%1 is not a list of the class").arg(path.text.left(dot)));
        if (!tables_) fail(QStringLiteral("ANY cannot be used here"));
        const StoreTable* target = tables_(list->objectClassName);
        if (!target) fail(QStringLiteral("%1 is not stored").arg(list->objectClassName));
        const RecordProperty& property = valueProperty(*target, path.text.mid(dot + 1));
        if (take().kind != Token::Equal) fail(QStringLiteral("ANY takes \"==\" only"));
        values.append(operand(property, true));
        // The outer row is reached through its table's own name, so the surrounding statement must
        // not give that table an alias. The alias t keeps the two apart when a class lists records
        // of its own class. An empty list matches nothing, not even nil.
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS l JOIN %2 AS t ON t.%3 = l.\"target\" WHERE l.\"owner\" = %4.%3 AND t.%5 IS ?)")
            .arg(table_.listTable(*list), target->table(), StoreTable::quoted(StoreTable::rowIdColumn), table_.table(),
                 StoreTable::quoted(property.name));
    }

    // These references are not copies: the parser must not outlive the constructor call that
    // supplies them.
    const StoreTable& table_;
    const StorePredicate::Tables& tables_;
    const QString& format_;
    const QVariantList& arguments_;
    QList<Token> tokens_;
    qsizetype next_ = 0;
    qsizetype used_ = 0;
};

}  // namespace

StorePredicate::StorePredicate(const StoreTable& table, const QString& format, const QVariantList& arguments, const Tables& tables) {
    // Assigned in the body, where values_, declared after sql_, already exists and can be filled
    // by parse().
    sql_ = Parser(table, format, arguments, tables).parse(values_);
}

}  // namespace kuldar
