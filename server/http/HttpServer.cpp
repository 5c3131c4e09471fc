// The only source that includes Boost.Beast and Asio: they are heavy to compile, and nothing
// else needs to know how connections are served.
#include "server/http/HttpServer.h"

#include "server/http/WorkerPool.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Vorn::Server {

int HttpServerSettings::WorkerThreads() const {
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return workers > 0 ? workers : std::max(8, 2 * cores);
}

int HttpServerSettings::IoThreads() const {
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return ioThreads > 0 ? ioThreads : std::clamp(cores / 2, 1, 8);
}

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// What a refused connection or request has left to send is read and thrown away for this long
// before the socket closes, so that the peer reads the answer instead of a reset.
constexpr auto LingerTime = std::chrono::seconds(1);

// Answers up to this size (the API's JSON) are sent by the worker that made them; larger ones
// (the served files) go out piece by piece from the I/O thread.
constexpr size_t DirectAnswerBytes = 64 * 1024;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a request target: up to the query, %XX decoded ('+' stays, as paths keep it).
std::string DecodePath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string out;
    out.reserve(target.size());
    for (size_t i = 0; i < target.size(); ++i) {
        if (target[i] == '%' && i + 2 < target.size()) {
            const int high = HexValue(target[i + 1]);
            const int low = HexValue(target[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(target[i]);
    }
    return out;
}

HttpResponse Refusal(int status, const std::string& reason) {
    HttpResponse response;
    response.status = status;
    response.body = "{\"error\":\"" + reason + "\"}";
    return response;
}

}  // namespace

// A connection's side of the server, for stopping it from outside its own I/O thread.
class ConnectionBase {
public:
    virtual ~ConnectionBase() = default;
    // Closes it unless a request of it is queued, running or being answered.
    virtual void CloseUnlessBusy() = 0;
    // Past the drain deadline: a request no worker has taken is answered 503, one that runs or
    // is being answered is dropped with its connection.
    virtual void Drop() = 0;
    virtual void CloseNow() = 0;
};

struct HttpServer::Impl {
    Impl(HttpServerSettings s, Handler h, RefusalSink r)
        : settings(std::move(s)), handler(std::move(h)), refusals(std::move(r)) {}

    HttpServerSettings settings;
    Handler handler;
    RefusalSink refusals;

    // The registry of open connections and the limits' counts.
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::unordered_map<ConnectionBase*, std::weak_ptr<ConnectionBase>> connections;
    std::unordered_map<std::string, int> perAddress;
    int64_t counted = 0;  // connections within the limits (refused ones are not counted)

    std::atomic<int64_t> accepted{0};
    std::atomic<int64_t> refused{0};
    std::atomic<int64_t> timedOut{0};
    std::atomic<int64_t> answeredUnavailable{0};
    std::atomic<int64_t> dropped{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool> abandoning{false};

    std::unique_ptr<WorkerPool> workers;
    std::optional<asio::ssl::context> tls;
    std::vector<std::thread> ioThreads;
    bool started = false;
    bool stopped = false;
    std::mutex stopMutex;
    // Last: destroyed first, with the connections their pending handlers still hold, while the
    // registry above is there for them to leave. One io_context per I/O thread, each with its
    // own reactor: threads sharing one io_context contend on its lock and wake one another for
    // every completion. A connection stays on the context it was accepted onto, whose single
    // thread runs all its handlers, so they need no strand.
    std::vector<std::unique_ptr<asio::io_context>> contexts = MakeContexts(settings.IoThreads());
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
    size_t nextContext = 0;  // where the next accepted connection goes, round-robin
    // The acceptor and its pause timer live on the first context, like the connections it serves.
    tcp::acceptor acceptor{*contexts.front()};
    asio::steady_timer acceptPause{*contexts.front()};

    static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int count) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        // The hint tells each context that one thread runs it.
        for (int i = 0; i < count; ++i) made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

    void Accept();
    template <class Stream>
    void Open(Stream stream, const std::string& address, bool refuse);
    void Leave(ConnectionBase* connection, const std::string& address, bool countedIn) {
        std::lock_guard lock(mutex);
        connections.erase(connection);
        if (countedIn) {
            --counted;
            if (--perAddress[address] <= 0) perAddress.erase(address);
        }
        changed.notify_all();
    }
    std::vector<std::shared_ptr<ConnectionBase>> Snapshot() {
        std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<ConnectionBase>> all;
        for (auto& [raw, weak] : connections) {
            if (auto strong = weak.lock()) all.push_back(std::move(strong));
        }
        return all;
    }
    // Waits until no connection is left or the time is up; answers whether none is left.
    bool WaitEmpty(Clock::time_point until) {
        std::unique_lock lock(mutex);
        return changed.wait_until(lock, until, [this] { return connections.empty(); });
    }
};

namespace {

// Queued lasts from a request's arrival until its answer starts out, also while a worker runs it.
enum class State { Handshake, Idle, Reading, Queued, Writing, Lingering, Closed };

template <class Stream>
class Connection : public ConnectionBase, public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(HttpServer::Impl& server, Stream stream, std::string address, bool refuse)
        : _server(server), _stream(std::move(stream)), _address(std::move(address)), _refuse(refuse) {}

    ~Connection() override { _server.Leave(this, _address, !_refuse); }

    // Starts it on its own I/O thread, as everything it does after.
    void Begin() {
        asio::dispatch(_stream.get_executor(), [self = this->shared_from_this()] { self->Handshake(); });
    }

    void CloseUnlessBusy() override {
        asio::post(_stream.get_executor(), [self = this->shared_from_this()] {
            if (self->_state == State::Handshake || self->_state == State::Idle || self->_state == State::Reading ||
                self->_state == State::Lingering) {
                self->Close();
            }
        });
    }

    void Drop() override {
        asio::post(_stream.get_executor(), [self = this->shared_from_this()] {
            if (self->_state == State::Queued && !self->_claimed.exchange(true)) {
                // No worker has taken it: answered without running.
                ++self->_server.answeredUnavailable;
                HttpResponse answer = Refusal(503, "the service is stopping");
                answer.headers.emplace_back("Retry-After", std::to_string(self->_server.settings.retryAfterSeconds));
                self->Answer(answer, false, false);
            } else if (self->_state == State::Queued || self->_state == State::Writing) {
                ++self->_server.dropped;
                self->Close();
            } else if (self->_state != State::Closed) {
                self->Close();
            }
        });
    }

    void CloseNow() override {
        asio::post(_stream.get_executor(), [self = this->shared_from_this()] { self->Close(); });
    }

private:
    static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;

    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(_stream); }

    void Handshake() {
        if constexpr (IsTls) {
            Lowest().expires_after(_server.settings.requestDeadline);
            _state = State::Handshake;
            _stream.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (ec) return self->Close();
                                        self->AfterHandshake();
                                    });
        } else {
            AfterHandshake();
        }
    }

    void AfterHandshake() {
        if (_refuse) {
            HttpResponse answer = Refusal(503, _server.stopping ? "the service is stopping" : "too many connections");
            answer.headers.emplace_back("Retry-After", std::to_string(_server.settings.retryAfterSeconds));
            return Answer(answer, /*keepAlive=*/false, /*linger=*/true);
        }
        WaitForRequest();
    }

    // A kept-alive connection waits for its next request's first byte within the idle time-out;
    // from that byte on, the request deadline holds for the whole request.
    void WaitForRequest() {
        if (_server.stopping) return Close();
        _state = State::Idle;
        if (_buffer.size() > 0) return ReadHeader();
        Lowest().expires_after(_server.settings.keepAliveIdle);
        _stream.async_read_some(_buffer.prepare(4096), [self = this->shared_from_this()](beast::error_code ec, size_t n) {
            if (ec) return self->Close();
            self->_buffer.commit(n);
            self->ReadHeader();
        });
    }

    void ReadHeader() {
        _state = State::Reading;
        Lowest().expires_after(_server.settings.requestDeadline);
        _parser.emplace();
        _parser->header_limit(static_cast<uint32_t>(_server.settings.maxHeaderBytes));
        _parser->body_limit(_server.settings.maxBodyBytes);
        http::async_read_header(_stream, _buffer, *_parser,
                                [self = this->shared_from_this()](beast::error_code ec, size_t) {
                                    if (ec) return self->ReadFailed(ec);
                                    self->AfterHeader();
                                });
    }

    void AfterHeader() {
        const auto& request = _parser->get();
        if (beast::iequals(request[http::field::expect], "100-continue")) {
            // A client that asks first (libcurl does for large bodies) would otherwise wait a
            // second before sending the body. The deadline stays the one of the whole request.
            auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            return http::async_write(_stream, *proceed,
                                     [self = this->shared_from_this(), proceed](beast::error_code ec, size_t) {
                                         if (ec) return self->Close();
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(_stream, _buffer, *_parser, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->ReadFailed(ec);
            self->Dispatch();
        });
    }

    void ReadFailed(beast::error_code ec) {
        if (ec == beast::error::timeout) {
            ++_server.timedOut;
            return Close();
        }
        HttpResponse answer;
        if (ec == http::error::body_limit) {
            answer = Refusal(413, "request body too large");
        } else if (ec == http::error::header_limit) {
            answer = Refusal(431, "request header too large");
        } else if (!_server.stopping && ec.category() == http::make_error_code(http::error::bad_target).category() &&
                   ec != http::error::end_of_stream && ec != http::error::partial_message) {
            answer = Refusal(400, "malformed request");
        } else {
            // The peer went away or the socket failed: nobody to answer.
            return Close();
        }
        if (_server.refusals) {
            HttpRequest seen;
            // What the parser read before it stopped: the request line unless that was at fault.
            if (_parser) {
                seen.method = std::string(_parser->get().method_string());
                const auto target = _parser->get().target();
                seen.path = DecodePath({target.data(), target.size()});
            }
            seen.remoteAddress = _address;
            _server.refusals(seen, answer);
        }
        Answer(answer, false, true);
    }

    void Dispatch() {
        auto message = _parser->release();
        _parser.reset();
        Lowest().expires_never();
        _keepAlive = message.keep_alive();
        _head = message.method() == http::verb::head;
        auto request = std::make_shared<HttpRequest>();
        // HEAD is answered as GET without the body.
        request->method = _head ? std::string("GET") : std::string(message.method_string());
        const std::string_view target(message.target().data(), message.target().size());
        request->path = DecodePath(target);
        if (const size_t question = target.find('?'); question != std::string_view::npos) {
            request->query = std::string(target.substr(question + 1));
        }
        request->body = std::move(message.body());
        request->remoteAddress = _address;
        for (const auto& field : message) request->headers.emplace_back(field.name_string(), field.value());
        _state = State::Queued;
        _claimed = false;
        _server.workers->Post([self = this->shared_from_this(), request] {
            // Past the drain deadline, a request no worker has claimed yet is answered 503 by its
            // connection instead.
            if (self->_claimed.exchange(true)) return;
            auto answer = self->_server.handler(*request);
            if constexpr (!IsTls) {
                if (self->SendFromWorker(answer)) return;
            }
            asio::post(self->_stream.get_executor(), [self, answer = std::move(answer)]() mutable {
                if (self->_state != State::Queued) return;
                self->Answer(std::move(answer), self->_keepAlive && !self->_server.stopping, false);
            });
        });
    }

    // On a worker, for a small answer on plain TCP: the worker writes what the socket takes at
    // once, so that the client does not wait for the I/O thread to wake for it; the I/O thread
    // then goes on with the connection and writes what is left, under the usual deadline. While
    // a request is queued no operation of the I/O thread uses the socket, except Close, which
    // the send mutex keeps apart. Answers whether it took the answer over.
    bool SendFromWorker(const HttpResponse& answer) {
        if (answer.sharedBody || answer.body.size() > DirectAnswerBytes) return false;
        const bool keepAlive = _keepAlive && !_server.stopping;
        http::response<http::string_body> response;
        response.body() = answer.body;
        Prepare(response, answer, false, keepAlive, _head);
        auto bytes = std::make_shared<std::string>();
        http::response_serializer<http::string_body> serializer(response);
        beast::error_code ec;
        while (!ec && !serializer.is_done()) {
            serializer.next(ec, [&](beast::error_code&, const auto& buffers) {
                for (const auto buffer : beast::buffers_range_ref(buffers)) {
                    bytes->append(static_cast<const char*>(buffer.data()), buffer.size());
                }
                serializer.consume(beast::buffer_bytes(buffers));
            });
        }
        if (ec) return false;
        size_t sent = 0;
        {
            std::lock_guard lock(_sendMutex);
            // Closed meanwhile (a stop past its deadline): nobody to answer.
            if (_socketClosed) return true;
            const int socket = Lowest().socket().native_handle();
            while (sent < bytes->size()) {
                const ssize_t n = ::send(socket, bytes->data() + sent, bytes->size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n > 0) {
                    sent += static_cast<size_t>(n);
                } else if (n < 0 && errno == EINTR) {
                    continue;
                } else {
                    break;  // full or failed: the I/O thread writes the rest or meets the error
                }
            }
        }
        asio::post(_stream.get_executor(), [self = this->shared_from_this(), bytes = std::move(bytes), sent, keepAlive] {
            self->AfterSendFromWorker(bytes, sent, keepAlive);
        });
        return true;
    }

    void AfterSendFromWorker(const std::shared_ptr<std::string>& bytes, size_t sent, bool keepAlive) {
        if (_state != State::Queued) return;
        _state = State::Writing;
        _head = false;
        if (sent == bytes->size()) return keepAlive ? WaitForRequest() : Close();
        // Small, so its whole time is the request deadline, as in WriteSome.
        Lowest().expires_after(_server.settings.requestDeadline);
        asio::async_write(Lowest(), asio::buffer(bytes->data() + sent, bytes->size() - sent),
                          [self = this->shared_from_this(), bytes, keepAlive](beast::error_code ec, size_t) {
                              if (ec == beast::error::timeout) ++self->_server.timedOut;
                              if (ec || !keepAlive) return self->Close();
                              self->WaitForRequest();
                          });
    }

    void Answer(HttpResponse answer, bool keepAlive, bool linger) {
        _state = State::Writing;
        if (answer.sharedBody) {
            auto out = std::make_shared<Outgoing<http::span_body<const char>>>();
            out->response.body() = {answer.sharedBody->data(), answer.sharedBody->size()};
            out->keep = std::move(answer.sharedBody);
            Write(answer, std::move(out), keepAlive, linger);
        } else {
            auto out = std::make_shared<Outgoing<http::string_body>>();
            out->response.body() = std::move(answer.body);
            Write(answer, std::move(out), keepAlive, linger);
        }
    }

    // An answer on its way out: the message, what writes it piece by piece, and the shared body
    // it points into, held until the last piece is written.
    template <class Body>
    struct Outgoing {
        http::response<Body> response;
        std::optional<http::response_serializer<Body>> serializer;
        std::shared_ptr<const std::string> keep;
    };

    // Gives `response` (its body set) the status and headers of `answer`.
    template <class Body>
    static void Prepare(http::response<Body>& response, const HttpResponse& answer, bool shared, bool keepAlive, bool head) {
        const size_t size = response.body().size();
        response.version(11);
        response.result(static_cast<unsigned>(answer.status));
        for (const auto& [name, value] : answer.headers) response.set(name, value);
        if (size > 0 || shared) response.set(http::field::content_type, answer.contentType);
        response.keep_alive(keepAlive);
        response.prepare_payload();
        if (head) {
            // The length of the body a GET would have had, without the body.
            response.body() = {};
            response.content_length(size);
        }
    }

    // Sends the message of `out` (its body set) with the status and headers of `answer`.
    template <class Body>
    void Write(const HttpResponse& answer, std::shared_ptr<Outgoing<Body>> out, bool keepAlive, bool linger) {
        auto& response = out->response;
        const size_t size = response.body().size();
        Prepare(response, answer, out->keep != nullptr, keepAlive, _head);
        _head = false;
        out->serializer.emplace(response);
        const auto rate = std::max<size_t>(1, _server.settings.minSendBytesPerSecond);
        const auto end = Clock::now() + _server.settings.requestDeadline + std::chrono::seconds(size / rate);
        WriteSome(std::move(out), end, keepAlive, linger);
    }

    // One piece of an answer. A client that stops reading is cut once the request deadline
    // passes without progress; one that reads slowly, once the whole answer's time is up.
    template <class Body>
    void WriteSome(std::shared_ptr<Outgoing<Body>> out, Clock::time_point end, bool keepAlive, bool linger) {
        Lowest().expires_at(std::min(end, Clock::now() + _server.settings.requestDeadline));
        auto& serializer = *out->serializer;
        http::async_write_some(_stream, serializer,
                               [self = this->shared_from_this(), out = std::move(out), end, keepAlive,
                                linger](beast::error_code ec, size_t) mutable {
                                   if (ec == beast::error::timeout) ++self->_server.timedOut;
                                   if (ec) return self->Close();
                                   if (!out->serializer->is_done()) {
                                       return self->WriteSome(std::move(out), end, keepAlive, linger);
                                   }
                                   if (linger) return self->Linger();
                                   if (!keepAlive) return self->Close();
                                   self->WaitForRequest();
                               });
    }

    // After an answer that ends the connection while the peer may still be sending: no more
    // writes, and what arrives is read and dropped for a moment, so that closing does not reset
    // the connection before the peer has read the answer.
    void Linger() {
        _state = State::Lingering;
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        Lowest().expires_after(LingerTime);
        _buffer.clear();
        Discard();
    }

    void Discard() {
        Lowest().async_read_some(_buffer.prepare(16 * 1024), [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->Close();
            self->_buffer.clear();
            self->Discard();
        });
    }

    void Close() {
        _state = State::Closed;
        std::lock_guard lock(_sendMutex);
        _socketClosed = true;
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
    }

    HttpServer::Impl& _server;
    Stream _stream;
    std::string _address;
    bool _refuse;
    State _state = State::Idle;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    bool _keepAlive = false;
    bool _head = false;
    // Taken by the worker that runs the request or by a stop that answers it 503, whichever first.
    std::atomic<bool> _claimed{false};
    // Keeps a worker's send of an answer apart from closing the socket.
    std::mutex _sendMutex;
    bool _socketClosed = false;
};

}  // namespace

template <class Stream>
void HttpServer::Impl::Open(Stream stream, const std::string& address, bool refuse) {
    auto connection = std::make_shared<Connection<Stream>>(*this, std::move(stream), address, refuse);
    {
        std::lock_guard lock(mutex);
        connections.emplace(connection.get(), connection);
    }
    connection->Begin();
}

void HttpServer::Impl::Accept() {
    asio::io_context& home = *contexts[nextContext++ % contexts.size()];
    acceptor.async_accept(home, [this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors or memory: the waiting connections stay queued in the kernel;
            // try again shortly instead of spinning.
            acceptPause.expires_after(std::chrono::milliseconds(50));
            acceptPause.async_wait([this](beast::error_code waited) {
                if (!waited) Accept();
            });
            return;
        }
        ++accepted;
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto peer = socket.remote_endpoint(ignored);
        const std::string address = ignored ? std::string() : peer.address().to_string();
        bool refuse = false;
        {
            std::lock_guard lock(mutex);
            int& mine = perAddress[address];
            if (stopping || counted >= settings.maxConnections || mine >= settings.maxConnectionsPerAddress) {
                refuse = true;
                if (mine == 0) perAddress.erase(address);
            } else {
                ++counted;
                ++mine;
            }
        }
        if (refuse) ++refused;
        beast::tcp_stream stream(std::move(socket));
        if (tls) {
            Open(beast::ssl_stream<beast::tcp_stream>(std::move(stream), *tls), address, refuse);
        } else {
            Open(std::move(stream), address, refuse);
        }
        Accept();
    });
}

HttpServer::HttpServer(HttpServerSettings settings, Handler handler, RefusalSink refusals)
    : _impl(std::make_unique<Impl>(std::move(settings), std::move(handler), std::move(refusals))) {}

HttpServer::~HttpServer() { Stop(std::chrono::milliseconds(0)); }

bool HttpServer::Tls() const { return _impl->tls.has_value(); }

Platform::Result<int> HttpServer::Start() {
    using Answer = Platform::Result<int>;
    auto& s = _impl->settings;
    if (_impl->started) return Answer::Failure("The HTTP server was started already");
    if (!s.tlsCert.empty()) {
        try {
            asio::ssl::context context(asio::ssl::context::tls_server);
            context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                                asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                                asio::ssl::context::no_tlsv1_1);
            context.use_certificate_chain_file(s.tlsCert.string());
            context.use_private_key_file(s.tlsKey.string(), asio::ssl::context::pem);
            if (SSL_CTX_check_private_key(context.native_handle()) != 1) throw std::runtime_error("key mismatch");
            _impl->tls.emplace(std::move(context));
        } catch (const std::exception&) {
            return Answer::Failure("The TLS certificate or key cannot be used");
        }
    }
    beast::error_code ec;
    tcp::resolver resolver(*_impl->contexts.front());
    auto endpoints = resolver.resolve(s.address, std::to_string(s.port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    const auto failed = [&] {
        return Answer::Failure("Could not listen on " + s.address + ":" + std::to_string(s.port));
    };
    if (ec || endpoints.empty()) return failed();
    const tcp::endpoint endpoint = endpoints.begin()->endpoint();
    auto& acceptor = _impl->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // SO_REUSEADDR allows a quick restart; SO_REUSEPORT is left off, so that a second instance on a
    // taken port fails instead of silently sharing it.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return failed();
    const int port = acceptor.local_endpoint().port();

    _impl->workers = std::make_unique<WorkerPool>(s.WorkerThreads());
    _impl->Accept();
    for (auto& context : _impl->contexts) {
        _impl->work.push_back(asio::make_work_guard(*context));
        _impl->ioThreads.emplace_back([&context = *context] { context.run(); });
    }
    _impl->started = true;
    return port;
}

HttpServer::StopOutcome HttpServer::Stop(std::chrono::milliseconds drain) {
    auto& impl = *_impl;
    std::lock_guard once(impl.stopMutex);
    if (!impl.started || impl.stopped) return {};
    impl.stopped = true;
    const auto deadline = Clock::now() + drain;
    impl.stopping = true;
    asio::post(impl.acceptor.get_executor(), [&impl] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
        impl.acceptPause.cancel();
    });
    for (auto& connection : impl.Snapshot()) connection->CloseUnlessBusy();
    if (!impl.WaitEmpty(deadline)) {
        // Past the deadline: what still waits for a worker is answered 503 without running,
        // what runs or is being written is dropped. Then a last moment for those 503s.
        impl.abandoning = true;
        for (auto& connection : impl.Snapshot()) connection->Drop();
        if (!impl.WaitEmpty(Clock::now() + std::chrono::seconds(1))) {
            for (auto& connection : impl.Snapshot()) connection->CloseNow();
            impl.WaitEmpty(Clock::now() + std::chrono::milliseconds(200));
        }
    }
    impl.work.clear();
    for (auto& context : impl.contexts) context->stop();
    for (auto& thread : impl.ioThreads) thread.join();
    impl.ioThreads.clear();
    // Handlers still running finish here; their answers have nowhere to go.
    impl.workers->Join();
    return {impl.answeredUnavailable.load(), impl.dropped.load()};
}

HttpServerStats HttpServer::Stats() const {
    auto& impl = *_impl;
    HttpServerStats stats;
    {
        std::lock_guard lock(impl.mutex);
        stats.openConnections = static_cast<int64_t>(impl.connections.size());
    }
    stats.acceptedConnections = impl.accepted;
    stats.refusedConnections = impl.refused;
    stats.timedOutRequests = impl.timedOut;
    if (impl.workers) {
        stats.queuedRequests = static_cast<int64_t>(impl.workers->Queued());
        stats.busyWorkers = impl.workers->Busy();
        stats.workers = impl.workers->Threads();
    }
    return stats;
}

}  // namespace Vorn::Server
