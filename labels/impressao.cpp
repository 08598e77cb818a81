#include "labels/impressao.h"

#include "labels/parametros_etiqueta.h"

#include <QFile>
#include <QFileInfo>

namespace labels {

namespace {

const char kTituloSpool[] = "Spooler Document Name";

QString comMotivo(const QString &texto, const FalhaImpressora &falha)
{
    return falha.detalhe.isEmpty() ? texto : texto + QLatin1Char('\n') + falha.detalhe;
}

QString entreAspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// A text job to the default printer (the printer text device of old).
void imprimeTexto(const QByteArray &dados, TransporteImpressora &transporte)
{
    transporte.enviaSpool(DestinoSpool{DestinoSpool::Escolha::Padrao, {}}, dados, FormatoSpool::Texto,
                          QString::fromLatin1(kTituloSpool));
}

void spoolRaw(const QString &filtro, const QByteArray &dados, TransporteImpressora &transporte)
{
    transporte.enviaSpool(DestinoSpool{DestinoSpool::Escolha::NomeContem, filtro}, dados, FormatoSpool::Raw,
                          QString::fromLatin1(kTituloSpool));
}

} // namespace

void ImprimePorta(const QString &texto, const QString &porta, TransporteImpressora &transporte)
{
    if (texto.trimmed().isEmpty())
        return;
    try {
        if (porta.toUpper() == QLatin1String("GENERIC")) {
            ImprimeSpoolRaw(QStringLiteral("Generic"), texto, transporte);
            return;
        }
        const QByteArray dados = texto.toUtf8() + "\r\n";
        if (porta == QLatin1String("TSPRN"))
            imprimeTexto(dados, transporte);
        else
            transporte.enviaPorta(porta, dados);
    } catch (const FalhaImpressora &falha) {
        throw ErroImpressao(
            comMotivo(trImpressao("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta), falha));
    }
}

void ImprimeSpoolRaw(const QString &filtro, const QString &texto, TransporteImpressora &transporte)
{
    spoolRaw(filtro, texto.toUtf8(), transporte);
}

bool ImprimeArquivoPorta(const QString &arquivo, const QString &porta, const Mensageiro &mensagem,
                         TransporteImpressora &transporte)
{
    if (!QFileInfo::exists(arquivo))
        return true;
    auto falha = [&](const QString &texto) {
        if (mensagem)
            mensagem(texto, 20, true);
        return true;
    };

    // The lines are joined without separators: a printer port takes one line.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return falha(trImpressao("Problemas ao acessar o arquivo de impressão ") + entreAspas(arquivo) +
                     QLatin1Char('!'));
    QByteArray dados;
    while (!f.atEnd()) {
        QByteArray linha = f.readLine();
        if (linha.isEmpty() && f.error() != QFileDevice::NoError)
            return falha(trImpressao("Problemas ao ler o arquivo de impressão ") + entreAspas(arquivo) +
                         QLatin1Char('!'));
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        dados += linha;
    }
    if (f.error() != QFileDevice::NoError)
        return falha(trImpressao("Problemas ao ler o arquivo de impressão ") + entreAspas(arquivo) + QLatin1Char('!'));
    f.close();
    if (dados.isEmpty())
        return false;

    try {
        if (porta.toUpper() == QLatin1String("GENERIC"))
            spoolRaw(porta, dados, transporte);   // as ImprimeSpoolRaw: no line break added
        else if (porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN"))
            imprimeTexto(dados + "\r\n", transporte);
        else
            transporte.enviaPorta(porta, dados + "\r\n");
    } catch (const FalhaImpressora &e) {
        switch (e.etapa) {
        case FalhaImpressora::Etapa::Escrever:
            return falha(comMotivo(trImpressao("Problemas ao enviar dados para a impressora !"), e));
        case FalhaImpressora::Etapa::Fechar:
            return falha(comMotivo(trImpressao("Problemas ao fechar a conexão com a impressora !"), e));
        case FalhaImpressora::Etapa::Abrir:
            if (porta.toUpper() != QLatin1String("GENERIC"))
                return falha(comMotivo(trImpressao("Problemas ao abrir a porta %1 da impressora !").arg(porta), e));
            break;
        default:
            break;
        }
        return falha(comMotivo(trImpressao("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta), e));
    }
    return false;
}

int ImprimeArquivoSpool(const QString &arquivo, const QString &impressora, const Mensageiro &mensagem,
                        TransporteImpressora &transporte)
{
    auto mostra = [&](const QString &texto) {
        if (mensagem)
            mensagem(texto, 9, true);
    };
    auto comCodigo = [](const QString &texto, int codigo) {
        return texto + QStringLiteral("\r\r") + trImpressao("Código Técnico do Erro => ") + QString::number(codigo);
    };

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        const int codigo = f.exists() ? 5 : 2;   // access denied / file not found
        mostra(comCodigo(trImpressao("Problemas ao transferir dados da impressão para fila de Impressão!"), codigo));
        return codigo;
    }
    const QByteArray dados = f.readAll();
    f.close();

    const DestinoSpool destino = impressora.isEmpty() ? DestinoSpool{DestinoSpool::Escolha::Padrao, {}}
                                                      : DestinoSpool{DestinoSpool::Escolha::Nome, impressora};
    try {
        transporte.enviaSpool(destino, dados, FormatoSpool::Raw, QFileInfo(arquivo).fileName());
    } catch (const FalhaImpressora &e) {
        const int codigo = e.codigo != 0 ? e.codigo : 1;
        switch (e.etapa) {
        case FalhaImpressora::Etapa::Abrir:
            mostra(comMotivo(trImpressao("Impressora Padrão não localizada !") + QLatin1Char('\r') +
                                 trImpressao("Caso não exista impressora Padrão Instale uma ou use impressão "
                                             "diretamente para porta da Impressora selecionando por exemplo a porta "
                                             "\"LPT1\"!"),
                             e));
            break;
        case FalhaImpressora::Etapa::Fila:
            mostra(comMotivo(comCodigo(trImpressao("Problemas ao adicionar a impressão na fila de Impressão!"), codigo), e));
            break;
        case FalhaImpressora::Etapa::Escalonar:
            mostra(comMotivo(comCodigo(trImpressao("Problemas ao escalonar impressão na fila de Impressão!"), codigo), e));
            break;
        default:
            mostra(comMotivo(comCodigo(trImpressao("Problemas ao transferir dados da impressão para fila de Impressão!"), codigo), e));
            break;
        }
        return codigo;
    }
    return 0;
}

} // namespace labels
