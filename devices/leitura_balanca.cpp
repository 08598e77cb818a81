/*
 * Turns raw scale frames, or the first line of a weight file, into a SaidaLeitura for the station,
 * and keeps the weighing state between calls. Configura picks the reader, and Le sends each frame
 * by model to a parser. Each parser cuts the frame and reads its weight field, then calls mostra
 * to fill the weights and confirmavel to light the confirm button. Toledo, LibraTek and Digitron
 * share leModelo and estavelModelo. Lider keeps its own four-slot ring, and the file mode keeps a
 * three-slot ring. Liga, Desliga and Timer2Timer drive the file mode, while LimpaLeituras and
 * DescartaLeituras reset the buffers between weighings.
 */
#include "devices/leitura_balanca.h"

#include "devices/quadros.h"
#include "devices/texto_quadro.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <exception>

namespace devices {

namespace {

// QT_TRANSLATE_NOOP marks the text for translation under the "devices" context, but it stays the
// source text until tr looks it up at run time.
const char *const kErroGenerica = QT_TRANSLATE_NOOP("devices", "Erro na Rotina de Pesagem Genérica. Erro:");

// A free function has no QObject::tr, so the lookup goes through QCoreApplication, in the same
// "devices" context as kErroGenerica.
QString tr(const char *texto)
{
    return QCoreApplication::translate("devices", texto);
}

// Gives the divisor for the Toledo and Digitron fields: 2 decimals gives 100, so a field 001234
// reads 12.34.
double potencia10(int casas)
{
    return std::pow(10.0, casas);
}

} // namespace

// Each step is a flag derived from the inputs. Automatic weighing switches the scale off and
// presses confirm, and switches it on again only when parametrizado is set. The produced quantity
// is checked unless the origin is "T" or the order is generic. Example: automatic, origin "T" and
// parametrizado give off, confirm and on, with no check.
PassosConfirmaPesagem ConfirmaPesagem(bool pesagemAutomatica, const QString &origem, int generica, bool parametrizado)
{
    PassosConfirmaPesagem p;
    p.desligaBalanca = pesagemAutomatica;
    p.verificaQuantidadeProduzida = origem != u"T" && generica == 0;
    p.pressionaConfirma = pesagemAutomatica;
    p.religaBalanca = pesagemAutomatica && parametrizado;
    return p;
}

// The settings are kept for every reader, but only the generic routine hands them to objBalanca.
// Any other routine is chosen by name, trimmed and upper-cased, so " toledo " matches "TOLEDO" in
// Le.
void LeitorBalanca::Configura(const TParametrizacaoPeriferico &p, const QString &nomeModelo)
{
    m_parametros = p;
    if (p.TipoRotinaBalanca == u"G") {
        m_modelo = QStringLiteral("G");
        AplicaParametrizacao(objBalanca, p);
    } else {
        m_modelo = nomeModelo.trimmed().toUpper();
    }
}

// Compares exactly against the names Configura stored. An unknown name returns a default
// SaidaLeitura: leu is false and confirmacao is Mantem, so the display and the button stay as they
// were.
SaidaLeitura LeitorBalanca::Le(const QString &vString, const ContextoLeitura &c)
{
    if (m_modelo == u"G")
        return LeituraGenerica(vString, c);
    if (m_modelo == u"LIDER")
        return LeituraLider(vString, c);
    if (m_modelo == u"TOLEDO")
        return LeituraToledo(vString, c);
    if (m_modelo == u"LIBRATEK")
        return LeituraLibraTek(vString, c);
    if (m_modelo == u"DIGITRON")
        return LeituraDigitron(vString, c);
    return {};
}

// Fills only the shown weights of a reading. It arms and counts nothing, so each caller decides
// confirmation after calling it.
void LeitorBalanca::mostra(SaidaLeitura &s, double leitura, const ContextoLeitura &c, bool lider)
{
    // With plastic packaging the label's gross weight carries the plastic
    // instead of the packaging it replaces.
    const double bruto = c.vUtilizaEmbalagemPlastica == 1 ? leitura - c.p_tara + c.taraAgregada : leitura;
    s.leu = true;
    s.peso = leitura;
    // Example: a reading of 12.5 on a tare of 0.5, with plastic packaging and taraAgregada 0.3,
    // gives gross 12.3, tare 0.5 and net 12.0. Without plastic, the gross is 12.5.
    s.bruto = Peso::deQuilos(bruto);
    s.tara = Peso::deQuilos(c.p_tara);
    s.liquido = Peso::deQuilos(leitura - c.p_tara);
    s.zerosAEsquerda = lider;
}

// Under automatic weighing this also clears Nova_Pesagem at once, so the same box cannot confirm
// again until a reader re-arms the weighing.
void LeitorBalanca::confirmavel(SaidaLeitura &s, const ContextoLeitura &c)
{
    s.confirmacao = Confirmacao::Liga;
    if (c.pesagemAutomatica) {
        Nova_Pesagem = false;
        s.confirmaPesagem = true;
    }
}

// The distinct sentinels 1, 2 and 3 make every equality test between slots fail until real
// readings replace them. contador2 returns to 0, so the next stable reading lands in nPeso1.
void LeitorBalanca::reiniciaBuffer()
{
    contador2 = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
}

// Alternates stable readings between nPeso1 and nPeso2, so two consecutive equal readings match.
// For example, 10.2 then 10.3 do not match, but a following 10.3 overwrites nPeso1 and does.
void LeitorBalanca::guardaEstavel(double leitura)
{
    if (contador2 == 0) {
        nPeso1 = leitura;
        contador2 = 1;
    } else {
        nPeso2 = leitura;
        contador2 = 0;
    }
}

// The generic parser decides stability, and this routine only arms and confirms. Nothing changes
// (Mantem) while weighing is inactive. A thrown std::exception clears every field and leaves only
// the error text.
SaidaLeitura LeitorBalanca::LeituraGenerica(const QString &vString, const ContextoLeitura &c)
{
    SaidaLeitura s;
    if (!c.pesagemAtiva)
        return s;
    try {
        objBalanca.processarString(vString);
        // A frame cut short, or a weight field that is not a number, would only
        // repeat the previous weight: it is no reading of its own.
        if (!objBalanca.StringProcessada() || !objBalanca.CampoPesoValido()) {
            s.confirmacao = Confirmacao::Desliga;
            return s;
        }
        const double peso = static_cast<double>(objBalanca.Peso());
        s.estavel = objBalanca.PesoEstavel();
        if (s.estavel) {
            mostra(s, peso, c);
            // A stable empty scale changes nothing else; a stable weight never arms.
            if (peso <= 0)
                return s;
            const double liquido = peso - c.p_tara;
            // A stable positive weight confirms only when armed. With validation on, a net of zero
            // or less never confirms, for example a reading of 0.5 on a 0.5 tare.
            if (Nova_Pesagem && !(liquido <= 0 && c.validaPesoMinimoMaximo))
                confirmavel(s, c);
            else
                s.confirmacao = Confirmacao::Desliga;
        } else {
            s.confirmacao = Confirmacao::Desliga;
            mostra(s, peso, c);
            // A moving weight re-arms the weighing when it is 0, when no product details are open,
            // or when it is at or below limite_peso.
            if (!Nova_Pesagem && (peso == 0 || !c.detalhesAbertos || c.limite_peso >= peso))
                Nova_Pesagem = true;
        }
    } catch (const std::exception &e) {
        s = {};
        s.erro = tr(kErroGenerica) + QString::fromUtf8(e.what());
    }
    return s;
}

SaidaLeitura LeitorBalanca::LeituraLider(const QString &vString, const ContextoLeitura &c)
{
    SaidaLeitura s;
    if (!c.pesagemAtiva)
        return s;
    // The last character of the cut is the motion marker, and the rest of the cut is the weight,
    // point included.
    Linha = RetornaValor(Caractere(m_parametros.CaracterInicio), Caractere(m_parametros.CaracterFim), vString);
    double peso = 0;
    // An empty cut or a weight part that is not a number switches confirm off and shows nothing.
    if (Linha.isEmpty() || !LeNumeroQuadro(Linha.left(Linha.size() - 1), peso)) {
        s.confirmacao = Confirmacao::Desliga;
        return s;
    }
    const bool emMovimento = Linha.right(1) == m_parametros.CaracterOsc;
    s.estavel = !emMovimento;
    mostra(s, peso, c, true);
    if (!Nova_Pesagem && (peso == 0 || (peso < c.limite_peso && c.validaPesoMinimoMaximo)))
        Nova_Pesagem = true;

    // Moving frames, and frames without open product details, are shown but never counted into the
    // ring.
    if (!c.detalhesAbertos || emMovimento) {
        s.confirmacao = Confirmacao::Desliga;
        return s;
    }
    double valor = peso;
    // Right after the weighing switch went on, a box already on the scale does
    // not count until the scale has come down to the limit weight once.
    if (ligou == 1) {
        if (valor <= c.limite_peso)
            ligou = 0;
        else
            valor = 0;
    }
    // Below the limit with validation on, the four slots return to distinct sentinels, so the next
    // box starts its count afresh.
    if (valor < c.limite_peso && c.validaPesoMinimoMaximo) {
        s.confirmacao = Confirmacao::Desliga;
        nPeso1 = 1;
        nPeso2 = 2;
        nPeso3 = 3;
        npeso4 = 4;
        contador1 = 0;
        return s;
    }
    // contador1 goes 0→1, 1→2, 2→3, 3→4, then 4→1, filling the slots as a ring. Confirmation needs
    // the last four counted readings equal and positive, for example four frames of 12.34.
    contador1 = contador1 % 4 + 1;
    switch (contador1) {
    case 1:
        nPeso1 = valor;
        break;
    case 2:
        nPeso2 = valor;
        break;
    case 3:
        nPeso3 = valor;
        break;
    default:
        npeso4 = valor;
        break;
    }
    if (Nova_Pesagem && nPeso1 > 0 && nPeso1 == nPeso2 && nPeso2 == nPeso3 && nPeso3 == npeso4)
        confirmavel(s, c);
    else
        s.confirmacao = Confirmacao::Desliga;
    return s;
}

// A moving reading is shown with the button off and is never counted. It re-arms the weighing at
// zero, or below limite_peso when validation is on.
void LeitorBalanca::movimentoModelo(SaidaLeitura &s, double leitura, const ContextoLeitura &c)
{
    s.confirmacao = Confirmacao::Desliga;
    s.estavel = false;
    mostra(s, leitura, c);
    if (!Nova_Pesagem && (leitura == 0 || (leitura < c.limite_peso && c.validaPesoMinimoMaximo)))
        Nova_Pesagem = true;
}

// The stable path shared by Toledo, LibraTek and Digitron. A false campoCompleto (a short field)
// blocks confirmation. desligaAbaixoDeZero decides whether a zero or negative reading switches the
// button off or leaves it unchanged (Mantem).
SaidaLeitura LeitorBalanca::estavelModelo(double leitura, bool campoCompleto, const ContextoLeitura &c,
                                          bool desligaAbaixoDeZero)
{
    SaidaLeitura s;
    s.estavel = true;
    mostra(s, leitura, c);
    // Back to zero (or below the limit weight): a new weighing, and the equal
    // readings are collected again.
    if (leitura == 0 || (leitura < c.limite_peso && c.validaPesoMinimoMaximo)) {
        Nova_Pesagem = true;
        reiniciaBuffer();
    }
    if (leitura <= 0) {
        if (desligaAbaixoDeZero)
            s.confirmacao = Confirmacao::Desliga;
        return s;
    }
    guardaEstavel(leitura);
    const double liquido = leitura - c.p_tara;
    // With validation on, a net of 1 or less never confirms: a reading of 1.4 on a 0.5 tare gives
    // net 0.9.
    if (Nova_Pesagem && campoCompleto && !(liquido <= 1 && c.validaPesoMinimoMaximo) && nPeso1 > 0 && nPeso1 == nPeso2)
        confirmavel(s, c);
    else
        s.confirmacao = Confirmacao::Desliga;
    return s;
}

bool LeitorBalanca::leModelo(const ContextoLeitura &c)
{
    if (!c.pesagemAtiva)
        return false;
    if (!c.produtoNoBanner) {
        // The slots become equal but 0, and estavelModelo requires nPeso1 > 0, so they cannot
        // confirm until real readings replace them.
        nPeso1 = nPeso2 = nPeso3 = 0;
        return false;
    }
    return true;
}

SaidaLeitura LeitorBalanca::LeituraToledo(const QString &vString, const ContextoLeitura &c)
{
    SaidaLeitura s;
    if (!leModelo(c))
        return s;
    const qsizetype pIni = Pos(Caractere(m_parametros.CaracterInicio), vString);
    const qsizetype pFim = Pos(Caractere(m_parametros.CaracterFim), vString);
    // Both characters must be found (position 0 counts as not found), with the end after the
    // start; otherwise Linha is empty. The content starts two characters after the start
    // character.
    Linha = pIni > 0 && pFim > pIni ? Copy(vString, pIni + 2, pFim - pIni - 2) : QString();
    const double divisor = potencia10(m_parametros.NumeroDecimais);

    const qsizetype posMovimento = Pos(m_parametros.CaracterOsc, Linha);
    const qsizetype posEstavel = Pos(m_parametros.CaracterEstab, Linha);
    bool leu = false;
    // A frame may carry the motion marker, the stability marker, or both. A readable stable field
    // wins, and its result replaces the moving one.
    if (posMovimento > 0) {
        double v = 0;
        if (LeNumeroQuadro(Copy(Linha, posMovimento + 2, 6), v)) {
            movimentoModelo(s, v / divisor, c);
            leu = true;
        }
    }
    if (posEstavel > 0) {
        const QString campo = Copy(Linha, posEstavel + 2, 6).trimmed();
        double v = 0;
        if (LeNumeroQuadro(campo, v))
            return estavelModelo(v / divisor, campo.size() == 6, c, false);
    }
    if (!leu)
        s.confirmacao = Confirmacao::Desliga; // nothing readable in the frame
    return s;
}

SaidaLeitura LeitorBalanca::LeituraLibraTek(const QString &vString, const ContextoLeitura &c)
{
    SaidaLeitura s;
    if (!leModelo(c))
        return s;
    const qsizetype pIni = Pos(Caractere(m_parametros.CaracterInicio), vString);
    const qsizetype pFim = Pos(Caractere(m_parametros.CaracterFim), vString);
    // The frame content must be exactly 25 characters long. The weight is the 7 characters from
    // position 19 and carries its own point, so it is not divided.
    Linha = Copy(vString, pIni + 1, pFim - 2);
    double v = 0;
    const QString campo = Copy(Linha, 19, 7).trimmed();
    if (Linha.size() != 25 || !LeNumeroQuadro(campo, v)) {
        s.confirmacao = Confirmacao::Desliga;
        return s;
    }
    if (Pos(m_parametros.CaracterEstab, Linha) == 0) {
        // Moving: shown, never counted.
        s.confirmacao = Confirmacao::Desliga;
        mostra(s, v, c);
        return s;
    }
    // Passing true makes a stable zero or negative weight switch the button off.
    return estavelModelo(v, campo.size() == 7, c, true);
}

SaidaLeitura LeitorBalanca::LeituraDigitron(const QString &vString, const ContextoLeitura &c)
{
    SaidaLeitura s;
    if (!leModelo(c))
        return s;
    const qsizetype pIni = Pos(Caractere(m_parametros.CaracterInicio), vString);
    const qsizetype pFim = Pos(Caractere(m_parametros.CaracterFim), vString);
    // A frame without its end: nothing to read (the previous frame is not read again).
    if (pIni == 0 || pFim <= pIni) {
        s.confirmacao = Confirmacao::Desliga;
        return s;
    }
    Linha = Copy(vString, pIni, pFim - 1);
    // Only the field's digits count: a sign, a letter or a blank the scale
    // puts in it is dropped (and the reading is then too short to confirm).
    const QString campo = SomenteNumeros(Copy(Linha, m_parametros.PosicoesInicioPeso, m_parametros.TamanhoString));
    if (campo.isEmpty()) {
        s.confirmacao = Confirmacao::Desliga;
        return s;
    }
    double v = 0;
    // campo holds only digits, so the number is whole before it is divided: 12345 with 3 decimals
    // reads 12.345.
    LeNumeroQuadro(campo, v);
    const double leitura = v / potencia10(m_parametros.NumeroDecimais);

    // The stability character must sit exactly at PosicoesInicioEstab; any other character there
    // counts as motion.
    if (Copy(Linha, m_parametros.PosicoesInicioEstab, 1) != m_parametros.CaracterEstab) {
        movimentoModelo(s, leitura, c);
        return s;
    }
    if (Pos(m_parametros.CaracterEstab, Linha) == 0)
        return s; // no stability marker configured: nothing to decide
    // The field is complete only when none of its TamanhoString characters was dropped.
    return estavelModelo(leitura, campo.size() == m_parametros.TamanhoString, c, false);
}

// Arms the weighing before asking, so the scale's answer can confirm. Only the low byte of
// ComandoLeituraPrix is sent: 0x0105 sends 0x05.
QByteArray LeitorBalanca::PedeLeitura()
{
    Nova_Pesagem = true;
    return QByteArray(1, char(quint16(m_parametros.ComandoLeituraPrix) & 0xFF));
}

// With ligou set to 1, a weight already on the scale counts as 0 until it comes down to
// limite_peso. The sentinels keep nPeso1 and nPeso3 unequal, and deleting the file drops any
// weight written before switching on.
SaidaLeitura LeitorBalanca::Liga(const QString &arquivo)
{
    m_timer2 = true;
    ligou = 1;
    contador = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    if (!arquivo.isEmpty() && QFile::exists(arquivo))
        QFile::remove(arquivo);
    SaidaLeitura s;
    s.confirmacao = Confirmacao::Desliga;
    return s;
}

void LeitorBalanca::Desliga()
{
    m_timer2 = false;
}

// Nothing happens while the timer is off, with no product code, or with no file. Otherwise the
// first line is parsed by model and kept in nPeso.
SaidaLeitura LeitorBalanca::Timer2Timer(const QString &arquivo, const ContextoLeitura &c)
{
    SaidaLeitura s;
    if (!m_timer2 || !c.codigoProdutoInformado || arquivo.isEmpty() || !QFile::exists(arquivo))
        return s;
    // Whatever goes wrong with the file, it is deleted and the tick shows nothing.
    try {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            QFile::remove(arquivo);
            return s;
        }
        const QString linha = QString::fromLatin1(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        f.close();

        // Other models keep the previous nPeso. Toledo reads 6 digits from position 4: 001234
        // gives 123.4 at origin "T" and 12.34 otherwise.
        double lido = nPeso;
        bool ok = true;
        if (m_modelo == u"TOLEDO") {
            double v = 0;
            ok = LeNumeroQuadro(Copy(linha, 4, 6), v);
            lido = v / (c.origem == u"T" ? 10.0 : 100.0);
        } else if (m_modelo == u"LIDER" || m_modelo == u"DIGITRON") {
            ok = LeNumeroQuadro(Copy(linha, 1, 8), lido);
        }
        if (!ok) {
            QFile::remove(arquivo);
            return s;
        }
        nPeso = lido;
        // Without a product the file waits for the next tick.
        if (!c.detalhesAbertos)
            return s;

        // The same arming rule as Lider's ligou: a box already on the scale counts as 0 until the
        // weight drops to the limit.
        if (ligou == 1) {
            if (nPeso <= c.limite_peso)
                ligou = 0;
            else
                nPeso = 0;
        }
        if (nPeso < c.limite_peso && c.validaPesoMinimoMaximo) {
            contador = 0;
            nPeso1 = 1;
            nPeso2 = 2;
            nPeso3 = 3;
        } else {
            // contador cycles 1, 2, 3, but only nPeso1 and nPeso3 are compared. So 12.3, 12.4,
            // 12.3 confirms, and it sets confirmaPesagem whether or not weighing is automatic.
            contador = contador % 3 + 1;
            if (contador == 1)
                nPeso1 = nPeso;
            else if (contador == 2)
                nPeso2 = nPeso;
            else
                nPeso3 = nPeso;
        }

        // When taraMostrada is set, the station recomputes the tare. The net of a zero or negative
        // reading is minus the tare.
        const double tara = c.taraMostrada ? c.taraMostrada() : c.p_tara;
        s.leu = true;
        s.peso = nPeso;
        s.bruto = Peso::deQuilos(nPeso);
        s.tara = Peso::deQuilos(tara);
        s.liquido = Peso::deQuilos(nPeso > 0 ? nPeso - tara : 0 - tara);
        if (nPeso1 == nPeso3) {
            s.estavel = true;
            s.confirmacao = Confirmacao::Liga;
            s.confirmaPesagem = true;
        } else {
            s.confirmacao = Confirmacao::Desliga;
        }
        // The file is deleted only after a full parse, so a file left while the details are closed
        // is read again on the next tick.
        QFile::remove(arquivo);
    } catch (...) {
        QFile::remove(arquivo);
        throw;
    }
    return s;
}

// After a label, every slot and counter is reset and the weighing is disarmed, so the next label
// needs a new arming.
void LeitorBalanca::LimpaLeituras()
{
    Nova_Pesagem = false;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    npeso4 = 4;
    contador = contador1 = contador2 = 0;
}

// Unlike LimpaLeituras, this keeps Nova_Pesagem, so an armed weighing stays armed. It also clears
// the generic parser's readings.
SaidaLeitura LeitorBalanca::DescartaLeituras()
{
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    npeso4 = 4;
    contador = contador1 = contador2 = 0;
    objBalanca.ReiniciaLeituras();
    SaidaLeitura s;
    s.confirmacao = Confirmacao::Desliga;
    return s;
}

} // namespace devices
