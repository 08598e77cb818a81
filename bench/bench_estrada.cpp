// The road of one box without a human, through the code the window runs: the
// real station window (offscreen) on a fresh demo plant, line 8, product 101
// scanned, automatic weighing on, the settings' wait before parsing
// (TempoEspera) at 0. A scale played by this program over TCP puts a box on
// the platform; the station reads the frame, confirms, fills the request and
// starts the worker, which numbers, validates, records, renders and prints the
// label over raw TCP to a receiver in this program that reads until the job's
// "^XZ". Latency per box: from the moment the stable frame is written to the
// scale's socket to the last byte of the label at the receiver. 500 boxes;
// targets: median under 30 ms, 99th percentile under 60 ms.
//
// The window hands its requests to the module's label service (one worker
// thread fed by a queue), which this program owns, as the host's module does.
//
// Where the time goes, taken from outside the product code:
//   reading     the frame written -> the station asks for its reading context
//               (the socket, the event loop; the station takes the context
//               before it parses each frame)
//   station     -> the request is queued (a watcher thread sees the
//               service's last request id change): parsing, display, the
//               confirmation's checks, filling the request, the first box
//               number
//   worker      -> the worker hands the job to the printer transport:
//               validations, recording and rendering (rendering alone is
//               timed afterwards on the recorded boxes). Meanwhile the
//               window goes on with its refresh after the start (the last
//               boxes, the controls) on the same database connection.
//   printing    -> the last byte at the receiver
// and the cycle: the frame -> the request's end reported to the window, which
// bounds the boxes per minute one station sustains. The 800 ms confirmation
// flash is the window's own timer now: it no longer holds the worker, and
// the next box is weighed while it shows.

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "devices/transportes.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/modal.h"
#include "dialogs/servicos.h"
#include "env/environment.h"
#include "env/timer.h"
#include "labels/caixa_registrada.h"
#include "labels/gera_etiqueta.h"
#include "labels/servico_etiquetas.h"
#include "labels/transporte_impressora.h"
#include "login/impressao_etiquetas_login.h"
#include "session/datamodule_library.h"
#include "station/impressao_etiquetas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kCaixas = 500;
constexpr double kMedianaAlvoMs = 30;
constexpr double kP99AlvoMs = 60;
constexpr int kLinha = 8; // DESOSSA - CODIGO DE BARRAS: product 101 by its GTIN-13

using Relogio = std::chrono::steady_clock;
using Instante = Relogio::time_point;

double ms(Instante de, Instante ate)
{
    return std::chrono::duration<double, std::milli>(ate - de).count();
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// A label printer on 127.0.0.1: its own thread, blocking sockets, so the
// moment a job's "^XZ" arrives is taken whatever the window's thread does.
// It reads each connection to its end and closes it, as a printer that took
// the whole job does.
class Receptor {
public:
    Receptor()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int sim = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_fd, 8) != 0)
            return;
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &n);
        porta = ntohs(a.sin_port);
        m_thread = std::thread([this] { atende(); });
    }
    ~Receptor()
    {
        m_parar = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable())
            m_thread.join();
    }
    // When the n-th job (0-based) ended with "^XZ"; false after `limiteMs` without it.
    bool fimDoJob(std::size_t n, Instante &quando, QByteArray &job)
    {
        std::lock_guard lock(m_mutex);
        if (m_jobs.size() <= n)
            return false;
        quando = m_jobs[n].fim;
        job = m_jobs[n].dados;
        return true;
    }
    std::size_t jobs()
    {
        std::lock_guard lock(m_mutex);
        return m_jobs.size();
    }

    quint16 porta = 0;

private:
    struct Job {
        Instante fim;
        QByteArray dados;
    };
    void atende()
    {
        while (!m_parar) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            QByteArray dados;
            Instante fim{};
            bool viuFim = false;
            char buf[8192];
            for (;;) {
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                dados.append(buf, qsizetype(n));
                if (!viuFim && dados.contains("^XZ")) {
                    fim = Relogio::now();
                    viuFim = true;
                }
            }
            ::close(c);
            if (!viuFim)
                continue; // a status request, not a label
            std::lock_guard lock(m_mutex);
            m_jobs.push_back({fim, dados});
        }
    }

    int m_fd = -1;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Job> m_jobs;
};

// The production transport, with the moment the worker hands it each job.
class TransporteCronometrado : public env::PrinterTransport {
public:
    env::PrintResult send(const env::PrintJob &job) override
    {
        inicio.store(Relogio::now().time_since_epoch().count());
        return m_real.send(job);
    }
    QStringList printers() override { return m_real.printers(); }
    QString defaultPrinter() override { return m_real.defaultPrinter(); }

    std::atomic<Relogio::rep> inicio{0};

private:
    labels::TransporteImpressora m_real;
};

// The moment the window queues a label request, seen from a thread of its own.
class Vigia {
public:
    explicit Vigia(const labels::ServicoEtiquetas &servico)
        : m_thread([this, &servico] {
            quint64 antes = servico.UltimaRequisicao();
            while (!m_parar) {
                const quint64 agora = servico.UltimaRequisicao();
                if (agora != antes)
                    inicio.store(Relogio::now().time_since_epoch().count());
                antes = agora;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        })
    {}
    ~Vigia()
    {
        m_parar = true;
        m_thread.join();
    }
    std::atomic<Relogio::rep> inicio{0};

private:
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

// Nobody answers the window's messages here: each is printed and closed.
class ModalDoBanco : public dialogs::ModalService {
public:
    dialogs::Button message(QWidget *, const dialogs::Message &m) override
    {
        ++mensagens;
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
        return m.buttons.testFlag(dialogs::Button::Ok) ? dialogs::Button::Ok : dialogs::Button::Yes;
    }
    int exec(QDialog *) override { return 0; }
    int mensagens = 0;
};

void processa()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool esperaAte(const std::function<bool()> &condicao, int limiteMs)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > limiteMs)
            return false;
        processa();
    }
    return true;
}

// The demo's generic TCP frame: STX, "S" stable or "M" in motion, the weight
// in grams as 7 digits, "kg", CR LF.
QByteArray quadro(int gramas, bool estavel)
{
    return QByteArray("\x02") + (estavel ? "S" : "M") + QByteArray::number(gramas).rightJustified(7, '0') + "kg\r\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double carga[1] = {0};
    if (getloadavg(carga, 1) == 1)
        std::printf("load average %.2f on %d processors\n", carga[0], QThread::idealThreadCount());

    // A fresh demo plant and the demo's installation file (its role password).
    QTemporaryDir pasta;
    const std::string banco = pasta.filePath(QStringLiteral("plant.db")).toStdString();
    engine::setPasswordHashCost(engine::HashCost::Minimum);
    engine::demo::createDemoDatabase(banco, true);
    const QString configuracao = pasta.filePath(QStringLiteral("estacao.ini"));
    {
        QSettings cfg(configuracao, QSettings::IniFormat);
        cfg.setValue(QStringLiteral("role/password"), QString::fromLatin1(engine::demo::kRolePassword));
    }
    QFile::setPermissions(configuracao, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("ESTACAO_CONFIG", configuracao.toLocal8Bit());

    // The production environment on the demo workstation, its module folder
    // in the temporary one.
    Receptor receptor;
    QTcpServer balanca;
    if (receptor.porta == 0 || !balanca.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "bench_estrada: no local port for the printer or the scale\n");
        return 1;
    }
    auto transporte = std::make_shared<TransporteCronometrado>();
    env::Environment ambiente = env::systemEnvironment();
    ambiente.clientName = [] { return QString::fromLatin1(engine::demo::kWorkstation); };
    ambiente.moduleFolder = pasta.filePath(QStringLiteral("modulo"));
    ambiente.scaleTransports = std::make_shared<devices::TransportesBalanca>();
    ambiente.printerTransport = transporte;
    env::install(ambiente);
    ModalDoBanco mensagens;
    dialogs::ServicosModulo servicos(mensagens);
    station::core::MemoriaModulo memoria;

    session::TDataModule_Library dataModule;
    db::Connection &c = dataModule.Database1;
    c.setParam(QStringLiteral("SERVER NAME"), QString::fromStdString(banco));
    c.setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kErpUser));
    c.setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kErpPassword));
    c.open();
    // The scale (TempoEspera 0) and the printer of ESTACAO01 are this program's;
    // the item's plan never ends during the run.
    c.execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET SLEEP = 0, PORTA_IMPRESSORA_1 = :P WHERE ESTACAO = 'ESTACAO01'",
              {{"P", engine::Value::text("127.0.0.1:" + std::to_string(receptor.porta))}});
    c.execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE ID_PARAMETRO_BALANCA_ITEM = 1",
              {{"P", engine::Value::integer(balanca.serverPort())}});
    c.execute("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 100000000 WHERE ID_ITEM_TABELA_PCP = 19");

    // The login as a good password leaves it, on the barcode line.
    auto login = std::make_unique<login::TF_ImpressaoEtiquetasLogin>(servicos, login::FabricaEstacao());
    login->show();
    processa();
    login->DBLookupComboBox2->setKeyValue(engine::Value::integer(kLinha));
    login->DBLookupComboBox2CloseUp();
    login->Q_DireitosUsuarioEstorno.Close();
    login->Q_DireitosUsuarioEstorno.Open();
    login->conectou = true;
    login->current_user = login->Edit1->text();

    labels::ServicoEtiquetas servico;
    auto estacao = std::make_unique<station::TF_ImpressaoEtiquetas>(*login, servico, memoria);
    station::TF_ImpressaoEtiquetas &w = *estacao;
    w.show();
    processa();

    // Instruments: the reading context is asked for before each frame is
    // parsed; the window's reading slot (connected first) has run when ours runs.
    Instante tContexto{}, tSlot{};
    Vigia vigia(servico);
    int leiturasVazias = 0;
    w.pesagem().Captura().setContexto([&w, &tContexto] {
        tContexto = Relogio::now();
        return w.pesagem().ContextoLeitura();
    });
    QObject::connect(&w.pesagem().Captura(), &devices::CapturaBalanca::Leitura, &w,
                     [&tSlot, &leiturasVazias](const devices::SaidaLeitura &s) {
                         tSlot = Relogio::now();
                         if (s.leu && s.peso == 0)
                             ++leiturasVazias;
                     });

    // F1, the scale connects; the product scanned by the keyboard-wedge reader.
    QTcpSocket *escala = nullptr;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w.focusWidget() ? w.focusWidget() : &w, &f1);
    if (!esperaAte([&] { return balanca.hasPendingConnections(); }, 5000)) {
        std::fprintf(stderr, "bench_estrada: the station did not connect to the scale\n");
        return 1;
    }
    escala = balanca.nextPendingConnection();
    w.Edit2->setFocus();
    for (QChar ch : QStringLiteral("7891234501011")) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + ch.digitValue(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w.Edit2, &k);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.Edit2, &enter);
    processa();
    if (w.Edit2->text() != QLatin1String("101")) {
        std::fprintf(stderr, "bench_estrada: product 101 was not entered (%s)\n", w.Edit2->text().toUtf8().constData());
        return 1;
    }
    w.CheckBox2->setChecked(true); // automatic weighing

    std::vector<double> latencia, leitura, estacaoMs, slotMs, trabalhador, impressao, ciclo, proprio, cpu;
    QStringList caixas;
    for (int i = 0; i < kCaixas; ++i) {
        // The last box taken off (the empty platform still moving arms a new
        // weighing), then the next box, stable.
        const int vazias = leiturasVazias;
        escala->write(quadro(0, false));
        escala->flush();
        if (!esperaAte([&] { return leiturasVazias > vazias; }, 5000)) {
            std::fprintf(stderr, "bench_estrada: box %d: the empty scale was not read\n", i + 1);
            return 1;
        }
        const int gramas = 20800 + (i % 7) * 100;
        tContexto = tSlot = Instante{};
        transporte->inicio.store(0);
        vigia.inicio.store(0);
        const Instante t0 = Relogio::now();
        escala->write(quadro(gramas, true));
        escala->flush();
        Instante tFim{};
        QByteArray job;
        if (!esperaAte([&] { return receptor.fimDoJob(std::size_t(i), tFim, job); }, 10000)) {
            std::fprintf(stderr,
                         "bench_estrada: box %d: no label reached the printer within 10 s (%d messages shown;"
                         " the window shows %s kg, confirm button %s)\n",
                         i + 1, mensagens.mensagens, w.lblPesoBruto->text().toUtf8().constData(),
                         w.BitBtn3->isEnabled() ? "on" : "off");
            return 1;
        }
        if (!esperaAte([&servico] { return servico.Pendentes() == 0; }, 20000)) {
            std::fprintf(stderr, "bench_estrada: box %d: the request did not end\n", i + 1);
            return 1;
        }
        const Instante tCiclo = Relogio::now();
        const Instante tEnvio{Relogio::duration(transporte->inicio.load())};
        const Instante tPedido{Relogio::duration(vigia.inicio.load())};
        latencia.push_back(ms(t0, tFim));
        leitura.push_back(ms(t0, tContexto));
        estacaoMs.push_back(ms(tContexto, tPedido));
        slotMs.push_back(ms(tContexto, tSlot));
        trabalhador.push_back(ms(tPedido, tEnvio));
        if (!w.v_gera_etiqueta.resultados.empty()) {
            proprio.push_back(w.v_gera_etiqueta.resultados.front().duracaoMs);
            cpu.push_back(w.v_gera_etiqueta.resultados.front().cpuMs);
        }
        impressao.push_back(ms(tEnvio, tFim));
        ciclo.push_back(ms(t0, tCiclo));
        const int de = job.indexOf("CAIXA: ");
        if (de >= 0)
            caixas.append(QString::fromLatin1(job.mid(de + 7, job.indexOf('^', de) - de - 7)));
    }
    if (mensagens.mensagens > 0)
        std::printf("%d messages were shown during the run (see stderr)\n", mensagens.mensagens);
    if (caixas.size() != kCaixas || receptor.jobs() != std::size_t(kCaixas)) {
        std::fprintf(stderr, "bench_estrada: %zu jobs for %d boxes\n", receptor.jobs(), kCaixas);
        return 1;
    }

    // Rendering alone: the recorded boxes' main layout, as estacao-label render does it.
    std::vector<double> renderizacao;
    for (int i = 0; i < 100; ++i) {
        const Instante a = Relogio::now();
        labels::RenderizaCaixa(caixas.at(i * (kCaixas / 100)), QString(), [](const QByteArray &) {});
        renderizacao.push_back(ms(a, Relogio::now()));
    }

    const auto linha = [](const char *nome, const std::vector<double> &v) {
        std::printf("  %-34s median %7.2f ms   p99 %7.2f ms\n", nome, percentil(v, 0.5), percentil(v, 0.99));
    };
    std::printf("road of one box, %d boxes (frame on the scale socket -> last byte of the label)\n", kCaixas);
    linha("latency", latencia);
    linha("  reading (socket, event loop)", leitura);
    linha("  station (parse, checks, request)", estacaoMs);
    linha("  worker (validate, record, render)", trabalhador);
    linha("  printing (TCP to the last byte)", impressao);
    linha("window's whole reading slot", slotMs);
    linha("worker's own time per label", proprio);
    linha("  its processor time", cpu);
    linha("rendering alone (100 boxes)", renderizacao);
    linha("cycle (frame -> request ended)", ciclo);
    const double cicloMediano = percentil(ciclo, 0.5);
    const double pausaPedido = w.TimerEtiquetaLida->interval();
    std::printf("boxes per minute: %.1f (automatic weighing: the cycle; the 800 ms flash no longer holds it)\n",
                60000.0 / cicloMediano);
    std::printf("boxes per minute: %.1f (request mode: also TimerEtiquetaLida, %.0f ms)\n",
                60000.0 / (cicloMediano + pausaPedido), pausaPedido);
    const double mediana = percentil(latencia, 0.5);
    const double p99 = percentil(latencia, 0.99);
    std::printf("target: median < %.0f ms (%s), p99 < %.0f ms (%s)\n", kMedianaAlvoMs,
                mediana < kMedianaAlvoMs ? "met" : "MISSED", kP99AlvoMs, p99 < kP99AlvoMs ? "met" : "MISSED");

    servico.Encerra();
    escala->close();
    estacao.reset();
    login.reset();
    return 0;
}
