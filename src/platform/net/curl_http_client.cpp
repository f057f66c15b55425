/*
 * Sends GET and POST requests through a libcurl loaded at run time, with one worker thread per
 * client. Get and Post put a Request in a queue guarded by a mutex and wake the worker, which
 * checks it, turns it into a Transfer, drives the multi handle and gives the callback one
 * HttpAnswer. Callbacks therefore run on the worker, except when libcurl could not be loaded and
 * the caller is answered directly. LoadCurl must have succeeded before anything calls Api.
 * Destroying the client stops the worker, which first answers unfinished requests with
 * kHttpCancelled.
 */
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/base/log.h"
#include "platform/shared_library.h"

namespace platform {
namespace {

struct Request {
    std::string url;
    bool post = false;
    std::vector<HttpHeader> headers;
    std::string body;
    std::function<void(HttpAnswer)> done;
};

// libcurl's functions, looked up when the first client is made (see shared_library.h).
struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
};

// The API, or null when libcurl is not installed; its error is logged once.
const CurlApi* LoadCurl() {
    // A function-local static is set up once even when several threads arrive together. A null
    // result is kept as well, so no later client tries to load again.
    static const CurlApi* const api = []() -> const CurlApi* {
        static SharedLibrary library("libcurl.so.4");
        static CurlApi table;
        // The chain stops at the first name that cannot be bound, so the table is handed out only
        // with every pointer filled.
        const bool bound = library.IsOpen() &&
                           library.Bind(table.global_init, "curl_global_init") &&
                           library.Bind(table.easy_init, "curl_easy_init") &&
                           library.Bind(table.easy_cleanup, "curl_easy_cleanup") &&
                           library.Bind(table.easy_setopt, "curl_easy_setopt") &&
                           library.Bind(table.easy_getinfo, "curl_easy_getinfo") &&
                           library.Bind(table.easy_strerror, "curl_easy_strerror") &&
                           library.Bind(table.slist_append, "curl_slist_append") &&
                           library.Bind(table.slist_free_all, "curl_slist_free_all") &&
                           library.Bind(table.multi_init, "curl_multi_init") &&
                           library.Bind(table.multi_cleanup, "curl_multi_cleanup") &&
                           library.Bind(table.multi_add_handle, "curl_multi_add_handle") &&
                           library.Bind(table.multi_remove_handle, "curl_multi_remove_handle") &&
                           library.Bind(table.multi_perform, "curl_multi_perform") &&
                           library.Bind(table.multi_poll, "curl_multi_poll") &&
                           library.Bind(table.multi_wakeup, "curl_multi_wakeup") &&
                           library.Bind(table.multi_info_read, "curl_multi_info_read");
        if (!bound) {
            engine::Log::Warning("HTTPS: libcurl is not usable (" + library.Error() +
                                 "); every request fails");
            return nullptr;
        }
        return &table;
    }();
    return api;
}

// Only reached once LoadCurl() gave an API: a client without one starts no transfer.
const CurlApi& Api() {
    return *LoadCurl();
}

// One running transfer; the easy handle points into it, so it never moves.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must already be
    // out of the multi handle, as FinishDone and Run see to; one whose add failed was never in it.
    ~Transfer() {
        if (easy) Api().easy_cleanup(easy);
        Api().slist_free_all(headers);
    }
};

// Every answer goes out through here; a request without a callback is still carried out and its
// answer dropped.
void Deliver(const std::function<void(HttpAnswer)>& done, HttpAnswer answer) {
    if (!done) return;
    // A caller's exception must not take the worker, and every later request, down with it.
    try {
        done(std::move(answer));
    } catch (...) {
    }
}

HttpAnswer Failure(std::string error) {
    HttpAnswer answer;
    answer.error = std::move(error);
    return answer;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Called by libcurl on the worker for each piece of the body. The limit is tested before
// appending: with maxBody 100 and 90 bytes held, 10 more are kept, while 11 more set tooLarge and
// end the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer.answer.size() + n > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0;  // anything but n stops the transfer
    }
    transfer.answer.append(data, n);
    return n;
}

std::string Detail(const Transfer& transfer, CURLcode code) {
    return transfer.errorText[0] != '\0' ? std::string(transfer.errorText)
                                         : std::string(Api().easy_strerror(code));
}

HttpAnswer Outcome(Transfer& transfer, CURLcode code) {
    // Tested before the code because a stop made by Collect arrives as a general write error,
    // which would otherwise be reported as kHttpTransport.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return Failure(std::string(kHttpTooLarge) + ": more than " +
                       std::to_string(transfer.maxBody) + " bytes");
    }
    switch (code) {
        // Any HTTP status counts as an answer here: a 404 arrives with its status and body, not as
        // a Failure. The body is moved out, so a transfer can be turned into an answer only once.
        case CURLE_OK: {
            long status = 0;
            Api().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            HttpAnswer answer;
            answer.status = static_cast<int>(status);
            answer.body = std::move(transfer.answer);
            return answer;
        }
        case CURLE_OPERATION_TIMEDOUT:
            return Failure(std::string(kHttpTimedOut) + ": " + Detail(transfer, code));
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return Failure(std::string(kHttpCertificate) + ": " + Detail(transfer, code));
        default:
            return Failure(std::string(kHttpTransport) + ": " + Detail(transfer, code));
    }
}

// Without libcurl nothing can go out: a request is answered at once, still exactly once.
void Unsent(const Request& request) {
    // Runs on the caller's thread, before Get or Post returns.
    Deliver(request.done, Failure(std::string(kHttpTransport) + ": libcurl is not installed"));
}

void InitCurlOnce() {
    static std::once_flag once;
    // All clients share one global setup, which has to come before the first multi or easy handle;
    // the constructor therefore calls this before making its Worker.
    std::call_once(once, [] { Api().global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Worker {
    explicit Worker(const CurlHttpOptions& given) : options(given) {
        // The thread starts last, because Run uses multi, the mutex and the queue straight away.
        multi = Api().multi_init();
        thread = std::thread([this] { Run(); });
    }

    // The wakeup ends a poll that could otherwise last up to a second. The multi handle may go
    // only after the join, since Run uses it while cancelling. Because of the join, a client must
    // not be destroyed from one of its own callbacks.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        Api().multi_wakeup(multi);
        thread.join();
        Api().multi_cleanup(multi);
    }

    // Other threads touch only the queue, under the lock; multi_wakeup is made to be called while
    // another thread polls.
    void Queue(Request request) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(std::move(request));
        }
        Api().multi_wakeup(multi);
    }

    // A request that cannot start fails here, on the worker, like every other answer.
    void Start(Request request) {
        const bool https = StartsWithNoCase(request.url, "https://");
        const bool plain = StartsWithNoCase(request.url, "http://");
        if (!https && !(plain && options.allowPlainHttpForTests)) {
            Deliver(request.done, Failure(kHttpPlainRefused));
            return;
        }
        // A line break would let a value such as "1\r\nX-B: 2" add a header of its own, and a
        // colon in the name would move the point where the value starts. One bad header refuses
        // the whole request.
        for (const HttpHeader& header : request.headers) {
            if (header.name.empty() || HoldsLineBreak(header.name) ||
                HoldsLineBreak(header.value) || header.name.find(':') != std::string::npos) {
                Deliver(request.done,
                        Failure(std::string(kHttpTransport) + ": a request header is malformed"));
                return;
            }
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->maxBody = options.maxBodyBytes;
        transfer->easy = Api().easy_init();
        if (!transfer->easy) {
            Deliver(transfer->request.done,
                    Failure(std::string(kHttpTransport) + ": cannot make a request"));
            return;
        }
        // The request has to be in place by now, because Configure gives libcurl pointers into the
        // Transfer. Moving the unique_ptr into active later leaves those addresses unchanged.
        Configure(*transfer);
        if (Api().multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            Deliver(transfer->request.done,
                    Failure(std::string(kHttpTransport) + ": cannot start the request"));
            return;
        }
        active.push_back(std::move(transfer));
    }

    void Configure(Transfer& t) {
        CURL* easy = t.easy;
        const Request& r = t.request;
        Api().easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        // easy_setopt is variadic and converts nothing, so numbers need the exact type: long here,
        // curl_off_t for the _LARGE options. NOSIGNAL keeps libcurl's timeouts from using signals,
        // which do not suit a program with several threads.
        Api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Api().easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
        Api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR,
                          options.allowPlainHttpForTests ? "http,https" : "https");
        // A redirect may lead only to https, even when tests allow plain http for the first
        // address. A post follows none: a 302 comes back to the caller as status 302.
        Api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        Api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.post ? 0L : 1L);
        Api().easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
        Api().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Api().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty())
            Api().easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        Api().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(options.connectTimeout.count()));
        Api().easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                          static_cast<long>(options.totalTimeout.count()));
        // Refuses a body whose announced length is over the limit; Collect catches one whose
        // length was not announced.
        Api().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(options.maxBodyBytes));
        Api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        Api().easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        Api().easy_setopt(easy, CURLOPT_USERAGENT, "linkfall");
        for (const HttpHeader& header : r.headers) {
            // slist_append copies the text, so the temporary may go, but the list itself must last
            // until ~Transfer frees it.
            t.headers = Api().slist_append(t.headers, (header.name + ": " + header.value).c_str());
        }
        if (r.post) {
            // Without this the library waits for a "100 Continue" before larger bodies.
            t.headers = Api().slist_append(t.headers, "Expect:");
            Api().easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets the body hold zero bytes. POSTFIELDS keeps only the pointer,
            // so the request's body must stay unchanged while the transfer runs.
            Api().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(r.body.size()));
            Api().easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        if (t.headers) Api().easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    }

    void FinishDone() {
        int left = 0;
        while (CURLMsg* message = Api().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) {
                return t->easy == message->easy_handle;
            });
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*it);
            active.erase(it);
            // Copied out first, because removing the handle makes message invalid. The transfer
            // itself lives to the end of this round, so Outcome can still read its status, error
            // text and body.
            const CURLcode code = message->data.result;
            Api().multi_remove_handle(multi, transfer->easy);
            Deliver(transfer->request.done, Outcome(*transfer, code));
        }
    }

    void Run() {
        for (;;) {
            std::deque<Request> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                // Requests already taken count towards the limit: with maxParallel 4 and 3
                // running, one is taken and the rest stay queued in order.
                while (!queue.empty() && active.size() + fresh.size() < options.maxParallel) {
                    fresh.push_back(std::move(queue.front()));
                    queue.pop_front();
                }
            }
            // Started outside the lock, because a refused request calls its callback at once, and
            // that callback may queue another, which locks the same mutex.
            for (Request& request : fresh) Start(std::move(request));
            int running = 0;
            Api().multi_perform(multi, &running);
            FinishDone();
            // Wakes early for a new request, for the stop, or when a transfer needs attention.
            Api().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (std::unique_ptr<Transfer>& transfer : active) {
            Api().multi_remove_handle(multi, transfer->easy);
            Deliver(transfer->request.done, Failure(kHttpCancelled));
        }
        active.clear();
        std::deque<Request> waiting;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Requests that never became transfers are taken under the lock but answered without
            // it, again so that a callback cannot meet a held mutex.
            waiting.swap(queue);
        }
        for (const Request& request : waiting) Deliver(request.done, Failure(kHttpCancelled));
    }

    const CurlHttpOptions options;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<Request> queue;                      // guarded by mutex
    bool stopping = false;                          // guarded by mutex
    std::vector<std::unique_ptr<Transfer>> active;  // the worker's own
    std::thread thread;
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : m_Options(std::move(options)) {
    // A limit of 0 would let Run take nothing from the queue, and requests would wait until the
    // client is destroyed.
    m_Options.maxParallel = std::max<std::size_t>(1, m_Options.maxParallel);
    // m_Worker stays null then, which is how Get and Post know to answer through Unsent.
    if (LoadCurl() == nullptr) return;
    InitCurlOnce();
    m_Worker = std::make_unique<Worker>(m_Options);
}

// Blocks until the worker has answered each outstanding request and ended.
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Get(const std::string& url, std::function<void(HttpAnswer)> done) {
    Request request;
    request.url = url;
    request.done = std::move(done);
    if (!m_Worker) return Unsent(request);
    m_Worker->Queue(std::move(request));
}

void CurlHttpClient::Post(const std::string& url, std::vector<HttpHeader> headers, std::string body,
                          std::function<void(HttpAnswer)> done) {
    Request request;
    request.url = url;
    request.post = true;
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.done = std::move(done);
    if (!m_Worker) return Unsent(request);
    m_Worker->Queue(std::move(request));
}

// Blocks the calling thread until the answer is there, so it must not be called from a callback of
// this client: the worker would wait for itself.
HttpAnswer CurlHttpClient::PostAndWait(const std::string& url, std::vector<HttpHeader> headers,
                                       std::string body) {
    // std::function needs a copyable callable and a promise can only be moved, hence the shared
    // pointer; it also keeps the promise alive while set_value runs.
    auto promise = std::make_shared<std::promise<HttpAnswer>>();
    std::future<HttpAnswer> answer = promise->get_future();
    Post(url, std::move(headers), std::move(body),
         [promise](HttpAnswer a) { promise->set_value(std::move(a)); });
    return answer.get();
}

}  // namespace platform
