// The change of production line and of process in the station: the station
// starts over on the new line (its parameters, kind of production, scales,
// buttons), without an order until a product is entered again. The core
// (core/estacao.h) holds what the start-up and these changes share.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"

#include "dialogs/lookup_combo.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace station {

// ---------------------------------------------------------------- line and process

void TF_ImpressaoEtiquetas::DBLookupComboBox2Enter()
{
    Edit2->clear();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheEnter()
{
    Edit2->clear();
}

void TF_ImpressaoEtiquetas::RecomecaNaLinha(bool outroProcesso)
{
    // The line or process is another: the station starts over on it.
    const bool automatica = estacao().MudaLinha(outroProcesso);
    if (pesagem().parametroPeriferico.protocoloBalancaPrix != 1)
        CheckBox2->setChecked(automatica);
    ReiniciaControles();
    B_SaldoProducao->setEnabled(false);
    if (contexto().linha.INFORMAR_QTDE_PECAS != 1)
        AdrockSpinEdit1->setValue(1);
}

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    AtualizaContexto();

    // 1.
    if (!pnlParar->isHidden())
        F_ControleParadaProducao->atualizaLinhaProducao(IdLinha());

    // 2.
    estacao().AbreParametros();

    // 3. to 6. Another line: no order until a product is entered again; the
    // kind of production of the new line; nothing under way.
    RecomecaNaLinha(false);

    // 7.
    const QString tipo = contexto().origem;
    if (tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
    }

    // 8. The standard weight is the operator's choice for one line only.
    if (CheckBox5->isChecked()) {
        b_Liga->setStateOn(false);
        LedConfirma->setStateOn(false);
        BitBtn3->setEnabled(false);
        ndtPesoPadrao->clear();
        ndtPesoPadraoExit();
        pesagem().ZeraPesos();
        CheckBox5->setChecked(false);
    }

    // 11. Scales belong to a company. (Before the kind of production, which
    // touches none of what they set, so that the line's settings below are
    // the start-up's in the start-up's order.)
    pesagem().pesagemAtiva = false;
    if (pesagem().qryBalanca.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() != EmpresaDaLinha())
        CarregaBalancas();
    else
        B_Producao->setEnabled(true);

    // 9., 10., 12. and 13. The kind of production (a sausage line names its
    // production button), the movement type, standard weight and the factory code.
    estacao().AssumeLinha(true);

    // 14.
    AjustaBotoesEstorno();

    // 15.
    AtualizaPainelLoteAbate();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);

    // 16.
    if (ModoProcesso())
        RecarregaGradeProdutos();

    // 17.
    MostraNaBarra(btnCarregarGRF, false);
    AtualizaControlesPreEtiqueta();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp()
{
    AtualizaContexto();
    RecomecaNaLinha(true);
    B_Producao->setEnabled(true);
    ordens().FechaDetalhes();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);
    if (ModoProcesso())
        RecarregaGradeProdutos();
}

} // namespace station
