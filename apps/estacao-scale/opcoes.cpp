/*
 * Parses the estacao-scale command line into an Opcoes value and lays the given layout flags over
 * a frame layout. LeOpcoes takes the command from the first argument, then builds a table from
 * option name to a small reader that checks one value and stores it in the Opcoes being filled.
 * The simulate-only options (--script, --range, --empty, --hold, --seed) or the monitor-only
 * --frames are added according to the command, so an option of the other command fails as unknown.
 * After the loop the settings flags are checked against each other. AplicaOpcoesFormato copies
 * onto a FormatoQuadro only the flags that were given.
 */
#include "apps/estacao-scale/opcoes.h"

#include <QHash>

#include <climits>

#include <functional>

namespace estacao_scale {

namespace {

// Succeeds only when the text is a whole int within [minimo, maximo]; on failure valor is left
// untouched, so the field keeps its default.
bool inteiro(const QString &texto, int minimo, int maximo, int &valor)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok || v < minimo || v > maximo)
        return false;
    valor = v;
    return true;
}

bool real(QString texto, double &valor)
{
    // The text is taken by value, so swapping a decimal comma for a point ("2,5" reads as 2.5)
    // never touches the caller's string.
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = texto.toDouble(&ok);
    // The !(v >= 0) form rejects negatives and also NaN, since every comparison with NaN is false.
    if (!ok || !(v >= 0))
        return false;
    valor = v;
    return true;
}

// HOST:PORT, the port from 0 (any free port, for a simulator) to 65535.
bool endereco(const QString &texto, QString &host, quint16 &porta)
{
    // The last colon splits host from port, so an IPv6 form like "[::1]:4000" keeps its inner
    // colons; no colon, or one at index 0 (":4000"), is rejected, so a host is always required.
    const qsizetype dois = texto.lastIndexOf(QLatin1Char(':'));
    if (dois <= 0)
        return false;
    int p = 0;
    if (!inteiro(texto.mid(dois + 1), 0, 65535, p))
        return false;
    host = texto.left(dois);
    // Square brackets are stripped: "[::1]:4000" gives host "::1" and port 4000.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    porta = quint16(p);
    return true;
}

// One character as typed ("R"), or its code in decimal ("05", "13") or hex ("0x05").
bool caractere(const QString &texto, QChar &c)
{
    // A single character stands for itself, so "5" is the character '5'; code 5 must be written
    // "05" or "0x05".
    if (texto.size() == 1) {
        c = texto[0];
        return true;
    }
    bool ok = false;
    // "0x0D" and "13" both give code 13; anything outside 0 to 255 is rejected.
    const int codigo =
        texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? texto.mid(2).toInt(&ok, 16) : texto.toInt(&ok, 10);
    if (!ok || codigo < 0 || codigo > 255)
        return false;
    c = QChar(char16_t(codigo));
    return true;
}

} // namespace

QString Uso()
{
    return QStringLiteral(
        "usage:\n"
        "  estacao-scale simulate (--tcp HOST:PORT | --device PATH | SETTINGS) [--model MODEL] [--rate HZ]\n"
        "                         [--script FILE | --range MIN:MAX] [--empty SECONDS] [--hold SECONDS]\n"
        "                         [--request CHAR] [--baud N] [layout]\n"
        "  estacao-scale monitor  (--tcp HOST:PORT | --device PATH [--baud N] | SETTINGS) [--model MODEL]\n"
        "                         [layout] [--request CHAR] [--rate HZ] [--frames N]\n"
        "SETTINGS: --settings DATABASE --station NAME [--item N] [--company N] --user USER\n"
        "  (DATABASE: a file or postgresql://host[:port]/dbname)\n"
        "  (the workstation's scale item: model, frame layout, connection, request mode)\n"
        "models: GENERIC (default), TOLEDO, LIDER, LIBRATEK, DIGITRON\n"
        "The monitor prints one line per reading, read as the station reads it with the\n"
        "product shown, a limit weight of 0, weight validation off and automatic weighing:\n"
        "  peso=12.340 estavel=1 confirmavel=0\n"
        "layout (character codes, 0 = none): --start N --end N --weight-pos N --weight-len N\n"
        "  --decimals N --stable-pos N --stable-char C --motion-char C --stability marker|count\n"
        "  --count N --buffer N\n"
        "The database password comes from ESTACAO_DB_PASSWORD (or the former ESTACAO_PASSWORD) or,\n"
        "without it, from standard input (no echo on a terminal).\n");
}

std::optional<Opcoes> LeOpcoes(const QStringList &argumentos, QString &erro)
{
    Opcoes o;
    if (argumentos.isEmpty()) {
        erro = QStringLiteral("missing command (simulate or monitor)");
        return std::nullopt;
    }
    if (argumentos[0] == u"simulate") {
        o.comando = Comando::Simular;
    } else if (argumentos[0] == u"monitor") {
        o.comando = Comando::Monitorar;
    } else {
        erro = QStringLiteral("unknown command: ") + argumentos[0];
        return std::nullopt;
    }
    // Decides both whether --tcp may take port 0 and which command-only options are put in the
    // table.
    const bool simula = o.comando == Comando::Simular;

    using Leitor = std::function<bool(const QString &)>;
    // The returned reader captures destino by reference into o, which outlives the table, so each
    // reader writes straight into the result.
    auto numero = [](std::optional<int> &destino, int minimo, int maximo) -> Leitor {
        return [&destino, minimo, maximo](const QString &v) {
            int n = 0;
            if (!inteiro(v, minimo, maximo, n))
                return false;
            destino = n;
            return true;
        };
    };
    auto marca = [](std::optional<QString> &destino) -> Leitor {
        return [&destino](const QString &v) {
            // More than one character is rejected.
            if (v.size() > 1)
                return false;
            destino = v;
            return true;
        };
    };

    QHash<QString, Leitor> leitores = {
        {QStringLiteral("--tcp"),
         [&](const QString &v) {
             o.transporte = devices::Transporte::Tcp;
             // Port 0 is allowed only when simulating, where listening picks any free port; the
             // monitor needs a real port to connect to.
             return endereco(v, o.host, o.porta) && (simula || o.porta != 0);
         }},
        {QStringLiteral("--device"),
         [&](const QString &v) {
             // Whichever of --tcp and --device comes last decides the transport.
             o.transporte = devices::Transporte::Serial;
             o.dispositivo = v;
             return !v.isEmpty();
         }},
        {QStringLiteral("--baud"), [&](const QString &v) { return inteiro(v, 50, 4000000, o.velocidade); }},
        {QStringLiteral("--model"),
         [&](const QString &v) {
             o.modelo = devices::ModeloDeNome(v);
             return o.modelo.has_value();
         }},
        {QStringLiteral("--rate"), [&](const QString &v) { return real(v, o.taxa) && o.taxa > 0 && o.taxa <= 1000; }},
        {QStringLiteral("--request"),
         [&](const QString &v) {
             QChar c;
             if (!caractere(v, c))
                 return false;
             o.pedido = c;
             return true;
         }},
        {QStringLiteral("--start"), numero(o.inicio, 0, 255)},
        {QStringLiteral("--end"), numero(o.fim, 0, 255)},
        {QStringLiteral("--weight-pos"), numero(o.posPeso, 0, 32767)},
        {QStringLiteral("--weight-len"), numero(o.tamPeso, 0, 32767)},
        {QStringLiteral("--decimals"), numero(o.decimais, 0, 9)},
        {QStringLiteral("--stable-pos"), numero(o.posEstab, 0, 32767)},
        {QStringLiteral("--count"), numero(o.quantidade, 0, 32767)},
        {QStringLiteral("--buffer"), numero(o.buffer, 0, 32767)},
        {QStringLiteral("--stable-char"), marca(o.marcaEstavel)},
        {QStringLiteral("--motion-char"), marca(o.marcaMovimento)},
        {QStringLiteral("--stability"),
         [&](const QString &v) {
             // "marker" stores 1 and "count" stores 0, which AplicaOpcoesFormato copies into
             // utilizaEstabilizacao.
             if (v == u"marker")
                 o.estabilizacao = 1;
             else if (v == u"count")
                 o.estabilizacao = 0;
             else
                 return false;
             return true;
         }},
    };
    if (simula) {
        leitores.insert(QStringLiteral("--script"), [&](const QString &v) {
            o.roteiro = v;
            return !v.isEmpty();
        });
        leitores.insert(QStringLiteral("--range"), [&](const QString &v) {
            const QStringList partes = v.split(QLatin1Char(':'));
            return partes.size() == 2 && real(partes[0], o.pesoMinimo) && real(partes[1], o.pesoMaximo) &&
                   o.pesoMinimo <= o.pesoMaximo;
        });
        leitores.insert(QStringLiteral("--empty"),
                        [&](const QString &v) { return real(v, o.segundosVazia) && o.segundosVazia <= 3600; });
        leitores.insert(QStringLiteral("--hold"),
                        [&](const QString &v) { return real(v, o.segundosCaixa) && o.segundosCaixa <= 3600; });
        leitores.insert(QStringLiteral("--seed"), [&](const QString &v) {
            bool ok = false;
            o.semente = v.toUInt(&ok);
            return ok;
        });
    } else {
        // --frames must be at least 1; leaving it out keeps 0, no limit.
        leitores.insert(QStringLiteral("--frames"),
                        [&](const QString &v) { return inteiro(v, 1, 1 << 30, o.quadros); });
    }

    leitores.insert(QStringLiteral("--settings"), [&](const QString &v) {
        o.bancoDados = v;
        return !v.isEmpty();
    });
    leitores.insert(QStringLiteral("--station"), [&](const QString &v) {
        o.estacao = v;
        return !v.isEmpty();
    });
    leitores.insert(QStringLiteral("--item"), [&](const QString &v) { return inteiro(v, 0, INT_MAX, o.item); });
    leitores.insert(QStringLiteral("--company"), [&](const QString &v) { return inteiro(v, 0, INT_MAX, o.empresa); });
    leitores.insert(QStringLiteral("--user"), [&](const QString &v) {
        o.usuario = v;
        return !v.isEmpty();
    });

    // Every option takes exactly one value, so i moves past the name and then its value; an option
    // given twice is read twice and the later value wins.
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString &nome = argumentos[i];
        const auto leitor = leitores.constFind(nome);
        if (leitor == leitores.constEnd()) {
            erro = QStringLiteral("unknown option: ") + nome;
            return std::nullopt;
        }
        // An option in last place with nothing after it, as in "monitor --tcp", fails here.
        if (i + 1 >= argumentos.size()) {
            erro = QStringLiteral("missing value for ") + nome;
            return std::nullopt;
        }
        const QString &valor = argumentos[++i];
        if (!(*leitor)(valor)) {
            erro = QStringLiteral("invalid value for ") + nome + QStringLiteral(": ") + valor;
            return std::nullopt;
        }
    }

    // Only --station and --item are refused without --settings; --company and --user given alone
    // pass.
    if (!o.bancoDados.isEmpty() && (o.estacao.isEmpty() || o.usuario.isEmpty())) {
        erro = QStringLiteral("--settings needs --station and --user");
        return std::nullopt;
    }
    if (o.bancoDados.isEmpty() && (!o.estacao.isEmpty() || o.item != 0)) {
        erro = QStringLiteral("--station and --item need --settings");
        return std::nullopt;
    }
    // --settings alone passes this check even with no --tcp or --device.
    if (!o.transporte && o.bancoDados.isEmpty()) {
        erro = QStringLiteral("give --tcp HOST:PORT, --device PATH or --settings DATABASE");
        return std::nullopt;
    }
    return o;
}

// A field is overwritten only when its flag was given, so the rest of the model's or settings'
// layout stays; a flag given as 0 still overrides, as 0 is a value and not an absence.
void AplicaOpcoesFormato(const Opcoes &o, devices::FormatoQuadro &f)
{
    if (o.inicio)
        f.caracterInicio = *o.inicio;
    if (o.fim)
        f.caracterFim = *o.fim;
    if (o.posPeso)
        f.posicaoPeso = *o.posPeso;
    if (o.tamPeso)
        f.tamanhoPeso = *o.tamPeso;
    if (o.decimais)
        f.numeroDecimais = *o.decimais;
    if (o.posEstab)
        f.posicaoEstab = *o.posEstab;
    if (o.quantidade)
        f.quantidadeVerificacao = *o.quantidade;
    if (o.buffer)
        f.tamanhoBuffer = *o.buffer;
    if (o.marcaEstavel)
        f.caracterEstab = *o.marcaEstavel;
    if (o.marcaMovimento)
        f.caracterOsc = *o.marcaMovimento;
    if (o.estabilizacao)
        f.utilizaEstabilizacao = *o.estabilizacao;
}

} // namespace estacao_scale
