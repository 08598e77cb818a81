#pragma once

// The data module of the label station: the connection "Data_Base" through
// which every statement of the module runs, the company context of the
// session, the three languages of the module's texts and the translation of
// the toolkit's own texts.
//
// One instance lives from the library's start-up to LibExit, owned by the
// module object (host/modulo.h); the statements of the module reach its
// connection by the name "Data_Base".

#include "db/connection.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace session {

// The installation's configuration file: a QSettings INI file named by the
// environment variable ESTACAO_CONFIG, by default ~/.config/orvek/estacao.ini.
// It carries the secrets and names that belong to the plant, never to the code:
//   [role]     password=...   (the password of the database role ORVEK_USER)
//   [database] server=..., user=..., password=...   (used only without DBSync)
//   [sons]     pasta=...      (folder of the WAV files)
QString configuracaoInstalacao();

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    enum Idioma {
        Portuguese = 1,
        Spanish = 2,
        English = 3
    };

    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    // "Data_Base": the module's connection (the host's session after DBSync).
    db::Connection Database1{QStringLiteral("Data_Base")};

    // The connection's parameters when the module runs without DBSync:
    // server, user and password from the installation's configuration, the
    // fixed settings of the access layer, "DEFAULT COMPANY=1".
    static QStringList parametrosProjeto();

    // The steps run after the module's own connection is established (never
    // when the host's handle is adopted): the role, the session's formats and
    // the company context. Installed as Database1.afterConnect.
    static void AfterConnect(db::Connection &connection);

    // Sets the session's company context (ORVEK.PKG_ORVEK.SET_EMPRESA).
    void SetEmpresa(double codigo_empresa);

    // Translation dispatcher (siLangDispatcher_Main): 1 Portuguese (the texts
    // of the code), 2 Spanish, 3 English. Spanish and English load
    // etiquetas_es.qm / etiquetas_en.qm from the translation folder when present.
    // A number outside 1..3 selects Portuguese.
    int ActiveLanguage() const { return m_idioma; }
    void setLanguage(int idioma);
    static QString LanguageName(int idioma);
    QString translationFolder() const { return m_pastaTraducao; }
    void setTranslationFolder(const QString &pasta); // default: the module's folder
    bool moduleTranslationLoaded() const;

    // The toolkit's translation (cxLocalizer). Its file "traducaodevexpress.ini"
    // is looked for in the host executable's folder at creation; when present the
    // localizer is active, and since the toolkit here is Qt its texts come from
    // Qt's own translation (qtbase_*.qm), following the active language.
    bool localizerActive() const { return m_localizerAtivo; }
    QString localizerFile() const { return m_arquivoLocalizer; }
    // Re-runs the creation step against another folder (tests, other hosts).
    void carregaLocalizer(const QString &pastaExecutavel);

private:
    void aplicaTraducaoToolkit();

    int m_idioma = Portuguese;
    QString m_pastaTraducao;
    std::unique_ptr<QTranslator> m_traducaoModulo;
    std::unique_ptr<QTranslator> m_traducaoToolkit;
    bool m_localizerAtivo = false;
    QString m_arquivoLocalizer;
};

// The folder of the module's own binary (the library or the program that holds this code).
QString pastaDoModulo();

} // namespace session
