// Placeholder of the worker's layout step (labels/imprime_layout.h) until the
// layouts and printer output land: nothing is rendered or sent, and a label
// that asked for printing is reported as not printed, never as printed.

#include "labels/imprime_layout.h"

#include "labels/gera_etiqueta.h"

#include <QCoreApplication>

namespace labels {

bool ImprimeLayout(TGeraEtiquetaTesteira &worker, bool secundario)
{
    const double id = secundario ? worker.etiqueta.idLayoutImpressaoSecundaria : worker.etiqueta.idLayoutImpressao;
    if (secundario && qint64(id) < 1)
        return true;
    worker.etiquetaImpressa = false;
    worker.Mensagem(QCoreApplication::translate("TGeraEtiquetaTesteira",
                                                "Impressão de etiquetas indisponível: o layout (%1) não foi impresso.")
                        .arg(QString::number(qint64(id))),
                    20);
    return false;
}

} // namespace labels
