/*
 * Supplies a fixed in-memory catalog for the dialect tests by implementing the engine's Catalog
 * lookups over plain string lists. Each resolve call upper-cases the written name and matches it
 * against one list. A name matches either exactly or as the dot-separated tail of a full name, so
 * an unqualified or partly qualified name resolves only when exactly one entry ends with it.
 * isSchema and columnType answer by exact membership in their lists. columnType reports Date only
 * for listed columns and Null for any other column.
 */
#pragma once

// A small fixed catalog for the dialect tests and the dialect fuzz target:
// a few plant tables, sequences, routines and package variables, resolved the
// way the engine's catalog resolves them (schema optional when unambiguous).

#include "db/engine/dialect/translate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dialect_test {

class FakeCatalog : public engine::dialect::Catalog {
public:
    // Entries are full upper-case names such as SCHEMA.TABLE. resolve upper-cases only the written
    // name and never these entries, so an entry stored in lower case could never match.
    std::vector<std::string> tables = {"ORVEK.CLAUSULA_IN",         "ORVEK.CONFIG_ORVEK",
                                       "ORVEK_PCP.LOTE_ENTRADA",    "ORVEK_PCP.PARAMETROS",
                                       "ORVEK_PCP.ITEM_PRATELEIRA", "ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE",
                                       "ORVEK_VEN.PRODUTO",         "ORVEK_FIS.EMPRESA",
                                       "ORVEK_PCP.TABELA_PCP",      "ORVEK.ORVEK_SESSION"};
    std::vector<std::string> sequences = {"ORVEK_PCP.SQ_NUMERO_CAIXA", "ORVEK_PCP.SQ_LOTE_ENTRADA",
                                          "ORVEK_PCP.SQ_PALLET"};
    std::vector<std::string> routines = {
        "ORVEK.PKG_ORVEK.GET_EMPRESA",  "ORVEK.PKG_ORVEK.SET_EMPRESA",
        "ORVEK.SET_NLS_PARAMETERS",     "ORVEK_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO",
        "ORVEK.PKG_ERRO.MENSAGEM_ERRO", "ORVEK_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO"};
    // Package variables are stored as SCHEMA.PACKAGE.VARIABLE, so a written PACKAGE.VARIABLE or
    // bare VARIABLE resolves through the tail match.
    std::vector<std::string> variables = {"ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO",
                                          "ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO"};
    // isSchema compares exactly and does not upper-case its argument, so a lower-case schema name
    // is not recognised here.
    std::vector<std::string> schemas = {"ORVEK", "ORVEK_PCP", "ORVEK_VEN", "ORVEK_FIS", "ORVEK_MAT", "SYS"};
    // "SCHEMA.TABLE.COLUMN" of the DATE columns
    std::vector<std::string> dateColumns = {"ORVEK_PCP.LOTE_ENTRADA.DATA_PRODUCAO",
                                            "ORVEK_PCP.LOTE_ENTRADA.DATA_VALIDADE"};

    std::optional<std::string> resolveTable(const std::string &written) const override
    {
        return resolve(tables, written);
    }
    std::optional<std::string> resolveSequence(const std::string &written) const override
    {
        return resolve(sequences, written);
    }
    std::optional<std::string> resolveRoutine(const std::string &written) const override
    {
        return resolve(routines, written);
    }
    std::optional<std::string> resolveVariable(const std::string &written) const override
    {
        return resolve(variables, written);
    }
    bool isSchema(const std::string &name) const override
    {
        return std::find(schemas.begin(), schemas.end(), name) != schemas.end();
    }
    engine::Type columnType(const std::string &table, const std::string &column) const override
    {
        // The table and column are joined with a dot and compared case-sensitively; for example
        // "ORVEK_PCP.LOTE_ENTRADA" with "DATA_PRODUCAO" gives Date, while the same names in lower
        // case give Null.
        const std::string full = table + "." + column;
        return std::find(dateColumns.begin(), dateColumns.end(), full) != dateColumns.end() ? engine::Type::Date
                                                                                            : engine::Type::Null;
    }

private:
    // Changes only ASCII a to z; every other byte, including the bytes of multibyte UTF-8, passes
    // through unchanged.
    static std::string upper(std::string s)
    {
        for (char &c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    }

    // The written name, or a full name that ends with ".<written>".
    static std::optional<std::string> resolve(const std::vector<std::string> &names, const std::string &written)
    {
        const std::string w = upper(written);
        std::optional<std::string> found;
        for (const auto &n : names) {
            // An exact match returns at once, even if an earlier entry already matched as a tail.
            if (n == w)
                return n;
            // The name must end with the written text, and the character just before that tail
            // must be a dot. So "LOTE_ENTRADA" matches "ORVEK_PCP.LOTE_ENTRADA", but "ENTRADA"
            // does not, because the character before its tail is '_'.
            if (n.size() > w.size() && n.compare(n.size() - w.size(), w.size(), w) == 0 &&
                n[n.size() - w.size() - 1] == '.') {
                // A second tail match returns nullopt, even when a later entry would have matched
                // exactly.
                if (found)
                    return std::nullopt; // ambiguous
                found = n;
            }
        }
        // Holds the single tail match, or nullopt when no entry matched.
        return found;
    }
};

} // namespace dialect_test
