#pragma once

// Companion windows of the station, created with it and owned by it: the
// production balance window, the label quantity window and the production-stop
// window. Each holds its caption and the calls the station makes on it; what
// they do is added with the operations that use them (the quantity labels and
// production balance, and the production stops), which replace these classes.

#include <QDialog>

namespace station {

// "Saldo Produção": produced and missing quantity of the current order item.
class TF_ImpressaoEtiquetaSaldoProducao : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaSaldoProducao(QWidget *parent = nullptr);
};

// "Informe a Quantidade de Etiquetas.....": several labels for one weighing.
class TF_ImpressaoEtiquetaQuantidade : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaQuantidade(QWidget *parent = nullptr);
};

// "Controle Parada Produção": the stop window and the workstation's stop control.
class TF_ControleParadaProducao : public QDialog {
    Q_OBJECT
public:
    enum TPrograma {
        EntradaProducao,
        SaidaProducao
    };

    explicit TF_ControleParadaProducao(QWidget *parent = nullptr);

    // Takes over the stop control of the workstation for a program and line.
    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    // The operator announces a stop (F12).
    void ativaParadaProducao();
    void setIdTabelaPCP(double idTabelaPCP);
    void atualizaLinhaProducao(double novaLinha);

    TPrograma programaAtivo = SaidaProducao;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPCP = 0;
};

} // namespace station
