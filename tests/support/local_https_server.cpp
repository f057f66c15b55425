/*
 * Runs an HTTP or HTTPS server on the loopback address inside the test process and answers
 * requests from a script. The constructor makes certificates, opens the listening socket and then
 * starts one accept thread, which hands each accepted connection to a thread of its own. That
 * thread does the TLS handshake, reads one request, picks and records under the shared mutex,
 * waits out the reply's delay and sends. The test's thread shares the queued replies, standing
 * replies and recorded requests with these threads through the same mutex, and a condition
 * variable announces new requests and the stop. Stopping must wake every blocked thread before
 * joining it, so the order of steps there matters.
 */
#include "support/local_https_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace linkfall::testing {
namespace {

// Deleters that let unique_ptr own the OpenSSL objects, so a Require that throws halfway through
// certificate making still frees them.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Setup failures become exceptions, which leave the server's constructor and so fail the test that
// wanted a server.
void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("local https server: ") + what);
}

Key NewKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Require(key != nullptr, "cannot make a key");
    return key;
}

// X509_add_ext stores a copy of the extension, so the one made here is freed in any case. Position
// -1 appends it after those already present.
void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    Require(extension != nullptr, "bad certificate extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// An authority when `altNames` is empty (self-signed when `issuer` is null), a server
// certificate for `altNames` otherwise.
Cert NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                    const std::string& altNames) {
    // Counts on across calls, so certificates made by one process differ in serial number: the
    // first server's authority, stranger and server certificate get 1, 2 and 3.
    static long serial = 1;
    Cert cert(X509_new());
    Require(cert != nullptr, "cannot make a certificate");
    // The field holds the version minus one: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Valid from an hour ago until a day ahead, so a small clock difference does not make the
    // certificate "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    // The key has to be in place before the extensions are added: the subject key identifier
    // "hash" below is computed from it.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed authority names itself as issuer. The caller must then pass the certificate's
    // own key as `issuerKey` too, or the signature would not match.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    const bool authority = altNames.empty();
    AddExtension(cert.get(), &ctx, NID_basic_constraints,
                 authority ? "critical,CA:TRUE" : "critical,CA:FALSE");
    AddExtension(cert.get(), &ctx, NID_key_usage,
                 authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    AddExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    if (!authority) {
        AddExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), &ctx, NID_subject_alt_name, altNames.c_str());
    }
    // Signing comes last because the signature covers all the fields and extensions set above; a
    // later change would invalidate it.
    Require(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "cannot sign a certificate");
    return cert;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and tabs at both ends only: " a b " becomes "a b", and text of nothing but blanks
// becomes empty.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A status not listed still gets a word, so the status line keeps its shape: 503 is sent as
// "HTTP/1.1 503 Status".
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Server threads keep SIGPIPE blocked: a client that hangs up mid-answer makes a write fail
// with EPIPE instead of ending the test program.
void BlockSigpipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Bounds on what one request may make the server hold: 65536 bytes while looking for the end of
// the headers, 16777216 bytes of body. A request beyond them counts as unreadable and its
// connection is reset.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxRequestBody = 16 * 1024 * 1024;

}  // namespace

Reply Reply::Answer(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::Slow(std::chrono::milliseconds delay, int status, std::string body) {
    Reply reply = Answer(status, std::move(body));
    reply.delay = delay;
    return reply;
}

Reply Reply::Redirect(int status, std::string location) {
    Reply reply = Answer(status, "");
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

// Nothing is sent for this kind; the reset itself comes from Handle, which closes the socket with
// a zero linger.
Reply Reply::ResetConnection() {
    Reply reply;
    reply.kind = Kind::Reset;
    return reply;
}

Reply Reply::NotHttp() {
    Reply reply;
    reply.kind = Kind::Garbage;
    return reply;
}

// Only the size is stored. Send produces the bytes in pieces, so a very large body costs the
// server no matching memory.
Reply Reply::HugeBody(std::size_t bytes, bool announceLength) {
    Reply reply;
    reply.kind = Kind::Huge;
    reply.hugeBytes = bytes;
    reply.announceLength = announceLength;
    return reply;
}

std::string RecordedRequest::Header(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers) {
        if (Lower(key) == wanted) return value;
    }
    return {};
}

// Everything the threads share. It lives on the heap behind the server's unique_ptr, so the plain
// pointers held by the threads stay valid until the destructor has joined them.
struct LocalHttpsServer::State {
    LocalServerOptions options;
    SSL_CTX* tls = nullptr;
    std::filesystem::path folder;
    std::filesystem::path caFile;
    // A descriptor of -1 has not been opened; the destructor uses this to clean up after a setup
    // that failed midway.
    int listenFd = -1;
    // A pipe whose only use is to end the accept loop's poll: Stop writes a byte to one end, the
    // loop watches the other.
    int wakeRead = -1;
    int wakeWrite = -1;
    int port = 0;
    std::thread acceptThread;

    // Guards `stopping`, `openFds`, `queued`, `served` and `requests`, and additions to
    // `connections`. The members above are set before the accept thread starts and only read by
    // the server's threads afterwards, so they need no lock.
    mutable std::mutex mutex;
    // Signalled when a request is recorded and when the server stops. Tests waiting for requests
    // and connections waiting out a delay share it, so each waiter tests its own condition.
    mutable std::condition_variable changed;
    bool stopping = false;
    std::set<int> openFds;
    std::vector<std::thread> connections;  // joined at Stop
    std::deque<Reply> queued;
    std::map<std::string, Reply> served;
    std::vector<RecordedRequest> requests;

    void MakeCertificates() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        // mkdtemp replaces the XXXXXX in place, hence the writable string. `folder` is set only
        // after it succeeds, so the destructor removes nothing it did not make.
        std::string templ = (base / "linkfall-https-XXXXXX").string();
        Require(mkdtemp(templ.data()) != nullptr, "cannot make a temporary folder");
        folder = templ;

        const Key authorityKey = NewKey();
        const Cert authority = NewCertificate(authorityKey.get(), "Linkfall Test Authority",
                                              nullptr, authorityKey.get(), "");
        // A second authority that is never written to the CA file, so a client trusting only that
        // file cannot verify what it signs.
        const Key strangerKey = NewKey();
        const Cert stranger = NewCertificate(strangerKey.get(), "Linkfall Unknown Authority",
                                             nullptr, strangerKey.get(), "");
        const Key serverKey = NewKey();
        Cert server;
        // Each bad certificate breaks one check alone: WrongHost has a trusted issuer but another
        // name, UnknownIssuer has the right names but an issuer outside the CA file. The address
        // stands as an IP entry because clients match a numeric host against those, not against
        // DNS names.
        switch (options.certificate) {
            case ServerCertificate::Good:
                server = NewCertificate(serverKey.get(), "127.0.0.1", authority.get(),
                                        authorityKey.get(), "IP:127.0.0.1,DNS:localhost");
                break;
            case ServerCertificate::WrongHost:
                server = NewCertificate(serverKey.get(), "wrong-host.invalid", authority.get(),
                                        authorityKey.get(), "DNS:wrong-host.invalid");
                break;
            case ServerCertificate::UnknownIssuer:
                server = NewCertificate(serverKey.get(), "127.0.0.1", stranger.get(),
                                        strangerKey.get(), "IP:127.0.0.1,DNS:localhost");
                break;
        }

        caFile = folder / "ca.pem";
        FILE* file = std::fopen(caFile.c_str(), "w");
        Require(file != nullptr, "cannot write the authority's file");
        const bool written = PEM_write_X509(file, authority.get()) == 1;
        std::fclose(file);
        Require(written, "cannot write the authority's certificate");

        // Made for a plain server too, which simply does not use it. The context takes its own
        // references to the certificate and key, so the local owners may free theirs on return.
        tls = SSL_CTX_new(TLS_server_method());
        Require(tls != nullptr, "cannot make a TLS context");
        Require(SSL_CTX_use_certificate(tls, server.get()) == 1 &&
                    SSL_CTX_use_PrivateKey(tls, serverKey.get()) == 1,
                "cannot use the server certificate");
    }

    void Listen() {
        listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Require(listenFd >= 0, "cannot make a socket");
        const int yes = 1;
        setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers running side by side do not
        // collide. getsockname below can report the number only after the bind.
        address.sin_port = 0;
        Require(bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
                "cannot bind 127.0.0.1");
        Require(listen(listenFd, 16) == 0, "cannot listen");
        socklen_t length = sizeof address;
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        int pipeFds[2];
        Require(pipe2(pipeFds, O_CLOEXEC) == 0, "cannot make a pipe");
        wakeRead = pipeFds[0];
        wakeWrite = pipeFds[1];
    }

    // Waits without a time limit for a connection or the wake pipe. The pipe is looked at first,
    // so a stop wins over a client that arrives at the same moment.
    void AcceptLoop() {
        BlockSigpipe();
        for (;;) {
            pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents != 0) return;
            if ((fds[0].revents & POLLIN) == 0) continue;
            // Close-on-exec keeps the socket out of programs the test starts; a child holding a
            // copy would keep the connection open after the server closed it.
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // Testing `stopping` and adding the socket happen under one lock. So either Stop finds
            // the socket in `openFds` and shuts it down, or the loop sees the stop and closes it
            // here; no connection slips between the two.
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                close(fd);
                return;
            }
            openFds.insert(fd);
            connections.emplace_back([this, fd] { Handle(fd); });
        }
    }

    // Reads and writes go through TLS unless the server is plain.
    struct Channel {
        int fd;
        SSL* ssl;
        // Both branches return the number of bytes read, or zero or less at the end or on failure,
        // so callers need one test for either transport.
        long Read(char* data, std::size_t size) {
            if (ssl) return SSL_read(ssl, data, static_cast<int>(size));
            return recv(fd, data, size, 0);
        }
        bool Write(std::string_view data) {
            // One call may take only part of the data; the loop drops what was sent and goes on
            // with the rest. False means the peer is gone or the connection failed.
            while (!data.empty()) {
                // MSG_NOSIGNAL covers the plain socket; SSL_write has no such flag and relies on
                // the thread's blocked SIGPIPE.
                const long n = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                                   : send(fd, data.data(), data.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                data.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        }
    };

    // Reads one request; false when the peer sent none that reads.
    static bool ReadRequest(Channel& channel, RecordedRequest& request) {
        std::string data;
        char buffer[16 * 1024];
        std::size_t headerEnd;
        // Searches the whole text after each read, so a blank line split between two reads is
        // still found. The read that completes the headers may already bring part of the body.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (data.size() > kMaxHeaderBytes) return false;
            const long n = channel.Read(buffer, sizeof buffer);
            if (n <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string head = data.substr(0, headerEnd);
        std::string body = data.substr(headerEnd + 4);
        std::size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the method "GET", the
        // target "/a?b=1" and the path "/a". Without a '?' the path is the whole target.
        const auto space1 = requestLine.find(' ');
        const auto space2 = requestLine.find(' ', space1 + 1);
        if (space1 == std::string::npos || space2 == std::string::npos) return false;
        request.method = requestLine.substr(0, space1);
        request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
        request.path = request.target.substr(0, request.target.find('?'));
        // `lineEnd` is the break before the next header line. After the last line it is npos,
        // which makes substr take the rest and ends the loop; a request without headers never
        // enters it. Lines without a colon are skipped.
        while (lineEnd != std::string::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd - start);
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        const std::string lengthText = request.Header("Content-Length");
        std::size_t length = 0;
        // The whole value must be a number that fits: "12x", "-1" and an overflowing number make
        // the request unreadable. A missing header means a body of length zero.
        if (!lengthText.empty()) {
            const auto [end, ec] =
                std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
            if (ec != std::errc() || end != lengthText.data() + lengthText.size()) return false;
        }
        if (length > kMaxRequestBody) return false;
        // Such a client holds its body back until told to go on, so without this line both sides
        // would wait. Nothing is sent if the body has already arrived.
        if (Lower(request.Header("Expect")) == "100-continue" && body.size() < length) {
            if (!channel.Write("HTTP/1.1 100 Continue\r\n\r\n")) return false;
        }
        while (body.size() < length) {
            const long n = channel.Read(buffer, sizeof buffer);
            if (n <= 0) return false;
            body.append(buffer, static_cast<std::size_t>(n));
        }
        // Drops bytes beyond the announced length; a connection carries a single request, so they
        // are not kept for another.
        body.resize(length);
        request.body = std::move(body);
        return true;
    }

    // Must be called with the mutex held, since it changes the queue. A queued reply is moved out
    // and used once, a standing one is copied and stays: with A queued and B served for "/x", two
    // requests to "/x" get A, then B.
    Reply Pick(const RecordedRequest& request) {
        if (!queued.empty()) {
            Reply reply = std::move(queued.front());
            queued.pop_front();
            return reply;
        }
        const auto it = served.find(request.path);
        if (it != served.end()) return it->second;
        return Reply::Answer(404, "not served");
    }

    static void Send(Channel& channel, const Reply& reply) {
        switch (reply.kind) {
            case Reply::Kind::Reset:
                return;
            case Reply::Kind::Garbage:
                channel.Write("\x16\x03 this is not an HTTP answer \x01\x02\x03\r\n\r\n");
                return;
            case Reply::Kind::Huge: {
                std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
                if (reply.announceLength) {
                    head += "Content-Length: " + std::to_string(reply.hugeBytes) + "\r\n";
                }
                if (!channel.Write(head + "\r\n")) return;
                const std::string chunk(64 * 1024, 'x');
                // For 150000 bytes this sends 65536, 65536 and 18928. A failed write ends it
                // early, as when a client stops reading at its own size limit and hangs up.
                for (std::size_t sent = 0; sent < reply.hugeBytes; sent += chunk.size()) {
                    const std::size_t n = std::min(chunk.size(), reply.hugeBytes - sent);
                    if (!channel.Write(std::string_view(chunk).substr(0, n))) return;
                }
                return;
            }
            case Reply::Kind::Answer: {
                std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                   Reason(reply.status) + "\r\nConnection: close\r\n" +
                                   "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
                for (const auto& [name, value] : reply.headers) {
                    text += name + ": " + value + "\r\n";
                }
                channel.Write(text + "\r\n" + reply.body);
                return;
            }
        }
    }

    void Handle(int fd) {
        BlockSigpipe();
        Channel channel{fd, nullptr};
        // Stays false after a failed handshake, an unreadable request, a stop or a Reset reply;
        // all of these end in a connection reset. A client that rejects the certificate breaks off
        // the handshake, so it leaves no recorded request.
        bool clean = false;
        Reply reply;
        if (!options.plainHttp) {
            channel.ssl = SSL_new(tls);
            if (channel.ssl) SSL_set_fd(channel.ssl, fd);
        }
        if (options.plainHttp || (channel.ssl && SSL_accept(channel.ssl) == 1)) {
            RecordedRequest request;
            if (ReadRequest(channel, request)) {
                // Picking and recording share one lock, so the order of `requests` matches the
                // order in which replies were handed out. The request is recorded before anything
                // is sent, so a client that has its answer can rely on finding it there.
                std::unique_lock<std::mutex> lock(mutex);
                reply = Pick(request);
                requests.push_back(std::move(request));
                changed.notify_all();
                // Waiting releases the mutex, so a slow reply holds up no other connection. A
                // delay of zero returns at once; a stop ends the wait early and nothing is sent.
                changed.wait_for(lock, reply.delay, [this] { return stopping; });
                const bool go = !stopping;
                lock.unlock();
                if (go) {
                    Send(channel, reply);
                    clean = reply.kind != Reply::Kind::Reset;
                }
            }
        }
        if (!clean) {
            // A zero linger makes the close send a reset instead of an orderly end.
            const linger hard{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        } else if (channel.ssl) {
            // Sends TLS's closing message, which tells the client that the data ended on purpose.
            // A huge body without an announced length needs it, since its end is marked only by
            // the close.
            SSL_shutdown(channel.ssl);
        }
        if (channel.ssl) SSL_free(channel.ssl);
        ERR_clear_error();
        // SSL_free leaves the socket open because SSL_set_fd does not pass ownership. Removing the
        // number and closing it under one lock keeps Stop from shutting down a number the system
        // has since given to something else.
        std::lock_guard<std::mutex> lock(mutex);
        openFds.erase(fd);
        close(fd);
    }

    void Stop() {
        {
            // A repeated call returns here. The sockets are only shut down, which wakes threads
            // blocked in a read or write; closing them remains the job of the thread that owns
            // each one.
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) return;
            stopping = true;
            for (const int fd : openFds) shutdown(fd, SHUT_RDWR);
        }
        changed.notify_all();
        // If setup failed before the pipe existed, this write fails harmlessly and there is no
        // thread to join, so the destructor can run on a half-built state. The joins below hold no
        // lock, because connection threads need the mutex to finish.
        const char wake = 1;
        (void)!write(wakeWrite, &wake, 1);
        if (acceptThread.joinable()) acceptThread.join();
        // The accept loop has ended, so nothing adds to the list any more.
        for (std::thread& connection : connections) connection.join();
        connections.clear();
    }

    // The threads must end first, as they use the descriptors and the TLS context released below.
    // The error_code form keeps a failed removal from throwing out of the destructor.
    ~State() {
        Stop();
        for (const int fd : {listenFd, wakeRead, wakeWrite}) {
            if (fd >= 0) close(fd);
        }
        if (tls) SSL_CTX_free(tls);
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

LocalHttpsServer::LocalHttpsServer(LocalServerOptions options)
    : m_State(std::make_unique<State>()) {
    // The certificates depend on the options, and the accept thread needs the socket and pipe, so
    // this order is fixed. Clients can connect as soon as the constructor returns, since the
    // system queues connections from the listen call on.
    m_State->options = options;
    m_State->MakeCertificates();
    m_State->Listen();
    State* state = m_State.get();
    m_State->acceptThread = std::thread([state] { state->AcceptLoop(); });
}

LocalHttpsServer::~LocalHttpsServer() = default;

int LocalHttpsServer::Port() const {
    return m_State->port;
}

std::string LocalHttpsServer::Url(std::string_view path) const {
    return std::string(m_State->options.plainHttp ? "http" : "https") +
           "://127.0.0.1:" + std::to_string(m_State->port) + std::string(path);
}

std::filesystem::path LocalHttpsServer::CaFile() const {
    return m_State->caFile;
}

// A second call for the same path replaces the first reply. The path must equal the request's path
// exactly and have no query, because the query is cut off before the lookup.
void LocalHttpsServer::Serve(std::string path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->served[std::move(path)] = std::move(reply);
}

void LocalHttpsServer::Queue(Reply reply) {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->queued.push_back(std::move(reply));
}

// Returns a copy, so the test can look through it while further requests arrive.
std::vector<RecordedRequest> LocalHttpsServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->requests;
}

// `count` is the total since the server started, not the number of new requests. The condition is
// tested before waiting, so requests that came earlier count and the call may return at once.
bool LocalHttpsServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(m_State->mutex);
    return m_State->changed.wait_for(lock, limit,
                                     [&] { return m_State->requests.size() >= count; });
}

void LocalHttpsServer::Stop() {
    m_State->Stop();
}

}  // namespace linkfall::testing
