/*
 * Parses a condition string into a LogFilter. A fixed table maps each accepted field name to its
 * column and a kind, and the kind decides which operators and literals the field accepts. Each
 * clause produces SQL text with placeholders and appends its literals to the values in placeholder
 * order. Clauses are joined with AND. ParseLogCondition parses into a fresh filter and copies it
 * out only on success, so a rejected condition leaves the caller's filter unchanged, and a null
 * condition yields an empty filter.
 */
#include "LogQuery.h"

#include <cctype>
#include <cstring>
#include <map>

namespace torvel {

namespace {

enum class Kind { Int, Text, Time };

struct Field
{
    const char* pszColumn;
    Kind kind;
};

// Built once on first use and shared by every parse.
const std::map<std::string, Field>& Fields()
{
    static const std::map<std::string, Field> fields = {
        {"fl_log_type", {"type", Kind::Int}},        {"fl_log_module", {"module", Kind::Int}},
        {"fl_log_result", {"result", Kind::Int}},    {"fl_log_user", {"user", Kind::Text}},
        {"fl_log_devname", {"devname", Kind::Text}}, {"fl_log_time", {"time", Kind::Time}},
    };
    return fields;
}

class Parser
{
public:
    explicit Parser(const char* psz) : m_p(psz) {}

    bool parse(LogFilter& out)
    {
        std::string strWhere;
        // Only the space character counts as a blank, so a tab anywhere between tokens rejects the
        // condition. An empty or all-space condition gives an empty WHERE.
        skipBlanks();
        while (*m_p) {
            std::string strClause;
            if (!clause(strClause, out.values))
                return false;
            strWhere += strWhere.empty() ? strClause : " AND " + strClause;
            skipBlanks();
            if (!*m_p)
                break;
            // The keyword must be uppercase AND.
            if (!keyword("AND"))
                return false;
            skipBlanks();
            if (!*m_p)
                return false; // a dangling AND
        }
        out.strWhere = strWhere.empty() ? std::string() : "WHERE " + strWhere;
        return true;
    }

private:
    void skipBlanks()
    {
        while (*m_p == ' ')
            ++m_p;
    }

    bool keyword(const char* pszWord)
    {
        const size_t n = std::strlen(pszWord);
        if (std::strncmp(m_p, pszWord, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    bool identifier(std::string& s)
    {
        // Names take only lowercase letters and underscores, so a name stops at the first digit or
        // uppercase letter, and the lookup then rejects it.
        while (std::islower(static_cast<unsigned char>(*m_p)) || *m_p == '_')
            s += *m_p++;
        return !s.empty();
    }

    // A quoted literal; two apostrophes stand for one.
    bool quoted(std::string& s)
    {
        // For example, 'O''Neil' yields O'Neil. A literal with no closing apostrophe rejects the
        // clause.
        if (*m_p != '\'')
            return false;
        ++m_p;
        for (;;) {
            if (!*m_p)
                return false;
            if (*m_p == '\'') {
                if (m_p[1] == '\'') {
                    s += '\'';
                    m_p += 2;
                    continue;
                }
                ++m_p;
                return true;
            }
            s += *m_p++;
        }
    }

    bool number(std::string& s)
    {
        // An optional minus sign followed by digits, kept as written (for example, -012 stays
        // -012). A lone minus sign is rejected, and the length is not limited.
        if (*m_p == '-')
            s += *m_p++;
        while (std::isdigit(static_cast<unsigned char>(*m_p)))
            s += *m_p++;
        return !s.empty() && s != "-";
    }

    bool clause(std::string& strSql, std::vector<std::string>& values)
    {
        std::string strName;
        if (!identifier(strName))
            return false;
        auto it = Fields().find(strName);
        if (it == Fields().end())
            return false;
        const Field& f = it->second;
        const std::string strCol = f.pszColumn;
        skipBlanks();
        // "!=" is tried before "=". After either match, m_p[-2] is '!' only for "!=", because the
        // character before a plain '=' is a blank or a name letter.
        if (keyword("!=") || keyword("=")) {
            const bool bNot = m_p[-2] == '!';
            skipBlanks();
            std::string v;
            // Int fields take a bare number, while text and time fields take a quoted literal.
            if (f.kind == Kind::Int) {
                if (!number(v))
                    return false;
            } else if (!quoted(v)) {
                return false;
            }
            strSql = strCol + (bNot ? " != ?" : " = ?");
            values.push_back(v);
            return true;
        }
        // The pattern is bound as given, so its % and _ act as wildcards, and a backslash escapes
        // them.
        if (f.kind == Kind::Text && keyword("LIKE")) {
            skipBlanks();
            std::string v;
            if (!quoted(v))
                return false;
            strSql = strCol + " LIKE ? ESCAPE '\\'";
            values.push_back(v);
            return true;
        }
        // The inner AND is consumed here, so the outer loop never treats it as a clause separator.
        if (f.kind == Kind::Time && keyword("BETWEEN")) {
            skipBlanks();
            std::string a, b;
            if (!quoted(a))
                return false;
            skipBlanks();
            if (!keyword("AND"))
                return false;
            skipBlanks();
            if (!quoted(b))
                return false;
            strSql = strCol + " BETWEEN ? AND ?";
            values.push_back(a);
            values.push_back(b);
            return true;
        }
        if (f.kind == Kind::Text && keyword("IN")) {
            skipBlanks();
            // The pointer advances even on a mismatch, but the clause fails in that case, so the
            // position no longer matters.
            if (*m_p++ != '(')
                return false;
            std::string strList;
            for (;;) {
                skipBlanks();
                std::string v;
                // At least one value is required, so "()" rejects. For example, "fl_log_user IN
                // ('a','b')" gives "user IN (?,?)" with the values a and b.
                if (!quoted(v))
                    return false;
                values.push_back(v);
                strList += strList.empty() ? "?" : ",?";
                skipBlanks();
                if (*m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (*m_p == ')') {
                    ++m_p;
                    break;
                }
                return false;
            }
            strSql = strCol + " IN (" + strList + ")";
            return true;
        }
        // An operator the field's kind does not allow, such as LIKE on fl_log_type, ends up here.
        return false;
    }

    const char* m_p;
};

} // namespace

bool ParseLogCondition(const char* pszCondition, LogFilter& filter)
{
    LogFilter parsed;
    // Values pushed during a failed parse stay in the local filter and are discarded with it.
    if (pszCondition && !Parser(pszCondition).parse(parsed))
        return false;
    filter = parsed;
    return true;
}

} // namespace torvel
