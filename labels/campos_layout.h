#pragma once

// Field-list layouts: a layout of ORVEK_VEN.LAYOUT_EXP whose NOVO_LAYOUT is
// not 1 lists records (lines, LAYOUT_EXP_REGISTRO) and their fields
// (LAYOUT_EXP_CAMPO). Each field becomes one select expression over the
// layout's statement (MontaCampoLayout); the result is written as the lines
// of a print file, which is sent to the printer. A layout with a field of type
// "U" (hexadecimal UTF-16 text) is sent as one text instead, without a file.
//
// Layout texts reach the statement only as data: a constant becomes an SQL
// literal with its quotes doubled, a column name a quoted identifier with its
// inner double quotes doubled, a format a literal, a width a number.
//
// Runs on the label worker's thread; it never opens a window. Messages go to
// the worker's message step, the cancellation of the recorded label to the
// worker's CancelaEtiqueta.

#include "labels/impressao.h"
#include "labels/parametros_etiqueta.h"

#include "db/value.h"

#include <QString>

#include <functional>
#include <memory>

namespace db {
class Query;
}

namespace labels {

// One field row of the layout (the columns of its field query).
struct CampoLayout {
    int ordemRegistro = 0;           // r.ordem: the record (line) of the field
    QString tipo;                    // "V" column, "U" column of hexadecimal UTF-16 text, else constant
    QString formato;                 // TO_CHAR format of numbers and dates
    db::Value tamanho;               // width on fixed lines
    QString conteudo;                // the constant, or the column's name
    bool eliminaEspacoVazio = false; // trim instead of padding
    bool fixo = false;               // the record is a fixed-width line
};

enum class TipoColuna {
    Numero,
    Data,
    Texto,
    Outro
};

// The select expression of a field (with its leading space and its alias
// "X" + record order, plus "UNICODE" for type "U"); empty when a column field's
// column is of another type, so the field is left out. A fixed-line field
// without a width raises ErroImpressao.
QString MontaCampoLayout(const CampoLayout &campo, TipoColuna tipoColuna);
// The same with the column's type read from the opened data statement (a
// column it does not have raises the access layer's error).
QString MontaCampoLayout(const CampoLayout &campo, db::Query &dados);

// An SQL string literal / quoted identifier of a text.
QString literalSql(const QString &texto);
QString identificadorSql(const QString &nome);

// The print file folder: the module's folder (env::moduleFolder()), with a
// trailing slash.
QString PastaArquivosImpressao();

struct PedidoLayoutCampos {
    // The layout row.
    double idLayout = 0;
    QString descricao;
    bool ativo = true;
    QString sqlLayout;

    QString sqlFixa;                                     // replaces the layout's statement when not blank
    const TParametrosEtiquetaList *parametros = nullptr; // the label's values for the statement's binds
    QString numeroCaixa;                                 // names the print file
    QString porta;                                       // the station's printer port
    bool usaSpool = false;                               // print files go to the spooler
    QString conexao = QStringLiteral("Data_Base");       // the worker's database alias
    QString pastaArquivos;                               // empty: PastaArquivosImpressao()
    bool registraUso = true;                             // record the layout's use (printing does; a preview does not)
    // A preview: set, the label goes here instead of to a printer, as the
    // spooler would get it (the print file unchanged; the Unicode text with
    // CR LF, as a port gets it).
    std::function<void(const QByteArray &)> visualiza;
    // Builds the values of `parametros` for the data statement instead, inside
    // the rendering: a look-up that fails there cancels the label as any other
    // rendering failure does.
    std::function<std::unique_ptr<TParametrosEtiquetaList>(const QString &sqlDados)> montaParametros;

    Mensageiro mensagem;                                // the worker's message step
    std::function<void(const QString &motivo)> cancela; // CancelaEtiqueta
    std::function<void()> aposRegistroUso;              // MarcaImpressaoClassificacao when it applies
};

// Renders and prints a field-list layout for one label; true when the label
// was printed. Every failure shows its message, cancels the recorded label
// with its reason ("02-" no row, "03-" rendering, "04-Falha na impressão") and
// returns false.
bool ImprimeLayoutCampos(const PedidoLayoutCampos &pedido);

} // namespace labels
