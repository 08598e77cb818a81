/*
 * Turns estacao-label's arguments into Opcoes. leOpcoes requires "issue" as the first argument and
 * then walks the rest once. Each option takes its value from the following argument, and the first
 * argument that is not an option becomes DATABASE. numero and inteiro convert a whole string with
 * from_chars. Every problem is thrown as ErroUso, and required fields are checked only after the
 * walk, so options may come in any order.
 */
#include "apps/estacao-label/opcoes.h"

#include <charconv>
#include <cmath>

namespace estacaolabel {

const char *const kUso = "usage:\n"
                         "  estacao-label issue DATABASE --user USER --item ID_ITEM --gross KG [--tare KG]\n"
                         "                [--pieces N] [--count N] [--station NAME] [--port PORT] [--no-print]\n"
                         "Fills a request from the order item as the station does for a plain box, runs it\n"
                         "through the label worker and prints one line per label: caixa=<box number>\n"
                         "id=<production row id>, or the label's message. Exit status 1 when any label failed.\n"
                         "The password comes from ESTACAO_DB_PASSWORD or standard input.\n";

namespace {

// The entire text must parse: "12kg" stops at 'k' and is rejected, a leading '+' or a blank fails
// in from_chars, and "inf" or "nan" parse but are rejected by isfinite.
double numero(const std::string &opcao, const std::string &texto)
{
    double v = 0;
    const char *fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, v);
    if (r.ec != std::errc() || r.ptr != fim || !std::isfinite(v))
        throw ErroUso(opcao + ": not a number: " + texto);
    return v;
}

// "1.5" stops at '.', and a value outside int gives result_out_of_range; both are rejected.
int inteiro(const std::string &opcao, const std::string &texto)
{
    int v = 0;
    const char *fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, v);
    if (r.ec != std::errc() || r.ptr != fim)
        throw ErroUso(opcao + ": not a whole number: " + texto);
    return v;
}

} // namespace

Opcoes leOpcoes(const std::vector<std::string> &a)
{
    if (a.empty() || a[0] != "issue")
        throw ErroUso("unknown command");
    Opcoes o;
    bool temItem = false, temBruto = false;
    for (std::size_t i = 1; i < a.size(); ++i) {
        const std::string &arg = a[i];
        // valor advances i past the value it returns, so the loop does not read that value again
        // as an argument; an option given last with no value throws.
        auto valor = [&]() -> const std::string & {
            if (i + 1 >= a.size())
                throw ErroUso(arg + " needs a value");
            return a[++i];
        };
        if (arg == "--user") {
            o.usuario = valor();
        } else if (arg == "--item") {
            o.item = numero(arg, valor());
            temItem = true;
        } else if (arg == "--gross") {
            o.bruto = numero(arg, valor());
            temBruto = true;
        } else if (arg == "--tare") {
            o.tara = numero(arg, valor());
        } else if (arg == "--pieces") {
            o.pecas = inteiro(arg, valor());
            // Zero pieces are accepted; only negatives are refused.
            if (*o.pecas < 0)
                throw ErroUso("--pieces must not be negative");
        } else if (arg == "--count") {
            o.quantidade = inteiro(arg, valor());
            if (o.quantidade < 1)
                throw ErroUso("--count must be at least 1");
        } else if (arg == "--station") {
            o.estacao = valor();
        } else if (arg == "--port") {
            o.porta = valor();
        } else if (arg == "--no-print") {
            o.imprime = false;
        } else if (!arg.empty() && arg[0] == '-') {
            throw ErroUso("unknown option " + arg);
        } else if (o.banco.empty()) {
            o.banco = arg;
        } else {
            throw ErroUso("unexpected argument " + arg);
        }
    }
    if (o.banco.empty())
        throw ErroUso("no DATABASE given");
    if (o.usuario.empty())
        throw ErroUso("--user is required");
    if (!temItem)
        throw ErroUso("--item is required");
    if (!temBruto)
        throw ErroUso("--gross is required");
    return o;
}

} // namespace estacaolabel
