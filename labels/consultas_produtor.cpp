#include "labels/consultas_produtor.h"

#include "db/query.h"

#include <QCoreApplication>

namespace labels {

namespace {

void reabre(db::Query *q)
{
    if (!q)
        return;
    try {
        q->Close();
        q->Open();
    } catch (...) {
        // A list that cannot be read now is read again after the next label.
    }
}

// Reopens the product grid on the product it showed; an empty grid is closed.
void reabreSaldoProducao(db::Query *q)
{
    if (!q)
        return;
    try {
        QString produto;
        if (q->Active() && !q->IsEmpty()) {
            if (db::Field *f = q->FindField(QStringLiteral("CODIGO_PRODUTO")))
                produto = f->AsString();
        }
        q->Close();
        q->Open();
        if (!produto.trimmed().isEmpty())
            q->Locate(QStringLiteral("CODIGO_PRODUTO"), db::fromQString(produto));
        if (q->IsEmpty())
            q->Close();
    } catch (...) {}
}

} // namespace

std::vector<TMensagemEtiqueta> AtualizaConsultasProdutor(const TConsultasProdutor &c)
{
    std::vector<TMensagemEtiqueta> mensagens;
    reabre(c.Q_EtiquetaInterna);
    reabre(c.Q_Rastreabilidade);
    reabre(c.Q_Resumo);
    if (c.Q_BuscaPallet) {
        try {
            c.Q_BuscaPallet->Close();
            c.Q_BuscaPallet->Open();
        } catch (...) {
            mensagens.push_back(
                {0,
                 QCoreApplication::translate("TGeraEtiquetaTesteira", "Problemas com a impressão da Etiqueta Pallet!"),
                 20, true});
        }
    }
    reabreSaldoProducao(c.Q_SaldoProducao);
    return mensagens;
}

} // namespace labels
