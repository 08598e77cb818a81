#pragma once

// TF_ProcessarContabilizacaoInconsistencia: the list of accounting
// inconsistencies that the server recorded, with the printed report
// "Relação Inconsistências Contabilização" (to a printer or a PDF file).

#include "dialogs/base_forms.h"

#include <QString>

class QPrinter;
class QTableView;
class QToolButton;

namespace db {
class Query;
}

namespace dialogs {

class QueryModel;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query *Q_Inconsistencia = nullptr;
    QTableView *cxGrid1 = nullptr;
    QToolButton *B_Imprime = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Opens Q_Inconsistencia and shows the grid's columns.
    void AbreInconsistencias();

    // Asks for the printer (the print dialog through the modal service) and prints.
    void B_ImprimeClick();
    // Prints the report on a printer already set up (a PDF when its output file is set).
    void ImprimeRelatorio(QPrinter &printer);

private:
    QueryModel *m_model = nullptr;
};

} // namespace dialogs
