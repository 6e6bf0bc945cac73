#!/usr/bin/env python3
"""A local HTTPS server that plays the streaming service for the tests and
the demo: the sign-in pages, the MAC-signed channel list, owner pictures, and
a few misbehaving answers (slow, truncated, malformed, document type
declarations) plus an echo of each request for the transport tests.

It listens on 127.0.0.1 only, on a free port that it prints as "PORT n" on
its first output line. It stops when its standard input reaches end of file
(the process that started it went away) or after --lifetime seconds.

Certificates: with --certs DIR it uses DIR/ca.pem, DIR/server.pem and
DIR/server.key, making them with the openssl command first when they are
missing. --make-ca DIR makes only a CA (for tests of an untrusted server)
and exits.
"""

import argparse
import base64
import hashlib
import hmac
import html
import http.server
import json
import os
import re
import socketserver
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import zlib

CHANNEL_PATH = "/users/self/channels.xml"
DEFAULT_CLIENT_ID = "0123456789abcdef0123456789abcdef01234567"

# Access token -> (MAC key, which channel list it gets).
ACCOUNTS = {
    "tok-normal": ("mk/Secret+Key=1", "normal"),
    "tok-empty": ("mk-empty", "empty"),
    "tok-doctype": ("mk-doctype", "doctype"),
    "tok-malformed": ("mk-malformed", "malformed"),
    "tok-slow": ("mk-slow", "slow"),
    "tok-truncated": ("mk-truncated", "truncated"),
}
SIGN_IN_ACCOUNT = "tok-normal"


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_ca(folder):
    os.makedirs(folder, exist_ok=True)
    key, cert = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    if not os.path.exists(cert):
        openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", key, "-out", cert,
                "-days", "30", "-subj", "/CN=Velmora test CA",
                "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, cert


def make_certs(folder, hosts):
    ca_key, ca_cert = make_ca(folder)
    key, cert = os.path.join(folder, "server.key"), os.path.join(folder, "server.pem")
    if os.path.exists(cert):
        return ca_cert, cert, key
    csr = os.path.join(folder, "server.csr")
    ext = os.path.join(folder, "server.ext")
    names = ",".join(["DNS:" + h for h in hosts] + ["DNS:localhost", "IP:127.0.0.1"])
    with open(ext, "w") as f:
        f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\n"
                "extendedKeyUsage=serverAuth\n" % names)
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", csr,
            "-subj", "/CN=%s" % hosts[0])
    openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert, "-days", "30", "-extfile", ext)
    return ca_cert, cert, key


def tiny_png():
    """A 2x2 RGB picture."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\x00" + b"\xff\x00\x00\x00\xff\x00" for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def percent_encode(text):
    return urllib.parse.quote(text, safe="-._~")


def mac_of(key, nonce, host):
    normalized = "%s\nGET\n%s\n%s\n443\n\n\n" % (nonce, CHANNEL_PATH, host)
    digest = hmac.new(percent_encode(key).encode(), normalized.encode(), hashlib.sha1).digest()
    return base64.b64encode(digest).decode()


MAC_HEADER = re.compile(r'^MAC id="([^"]*)",nonce="([^"]*)", mac="([^"]*)"$')


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VelmoraTestServer/1"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("service_server: " + (fmt % args) + "\n")

    def send_body(self, status, body, content_type="text/plain; charset=utf-8", extra=()):
        if isinstance(body, str):
            body = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def count(self, path):
        with self.server.lock:
            self.server.hits[path] = self.server.hits.get(path, 0) + 1
            return self.server.hits[path]

    def truncated(self, declared, body):
        self.send_response(200)
        self.send_header("Content-Length", str(declared))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = True

    def hang(self):
        # Never answer; give up after the server's bound or at shutdown.
        self.server.stopping.wait(self.server.slow_seconds)
        self.close_connection = True

    def do_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        if not path.startswith("/hits/"):
            self.count(path)
        host = (self.headers.get("Host") or "").split(":")[0]
        web, api = self.server.web_host, self.server.api_host

        if path.startswith("/echo"):
            self.send_body(200, json.dumps({
                "method": self.command, "target": self.path, "path": path,
                "host": self.headers.get("Host"),
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": body.decode("utf-8", "replace")}, ensure_ascii=False),
                "application/json; charset=utf-8")
        elif path.startswith("/hits/"):
            with self.server.lock:
                self.send_body(200, str(self.server.hits.get(path[5:], 0)))
        elif path == "/oauth2/authorize" and host == web:
            query = urllib.parse.parse_qs(url.query)
            if self.command == "POST":
                form = urllib.parse.parse_qs(body.decode("utf-8", "replace"),
                                             keep_blank_values=True)
                self.authorize(query, denied="deny" in form)
            elif self.server.interactive:
                self.sign_in_page(url.query)
            else:
                self.authorize(query)
        elif path == "/oauth2/redirect" and host == web:
            self.send_body(200, "<html><body>Signed in. %s</body></html>" % ("https://" + web + self.path),
                           "text/html; charset=utf-8")
        elif path == CHANNEL_PATH and host == api:
            self.channels()
        elif path.startswith("/pictures/"):
            self.send_body(200, self.server.picture, "image/png")
        elif path.startswith("/truncated"):
            self.truncated(100, b"x" * 40)
        elif path.startswith("/flaky/"):
            # /flaky/N/name: the first N requests break off, later ones are whole.
            failures = int(path.split("/")[2])
            if self.server.hits[path] <= failures:
                self.truncated(len(self.server.picture), self.server.picture[:10])
            else:
                self.send_body(200, self.server.picture, "image/png")
        elif path == "/nolength":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"no length given")
            self.close_connection = True
        elif path == "/slow":
            self.hang()
        elif path == "/missing":
            self.send_body(404, "not here")
        else:
            self.send_body(404, "no such page")

    do_GET = do_POST = do_PUT = do_DELETE = do_any

    def sign_in_page(self, query_text):
        action = html.escape("/oauth2/authorize?" + query_text, quote=True)
        self.send_body(200, (
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head>"
            "<body style=\"font-family:sans-serif;margin:3em\"><h1>Local streaming service</h1>"
            "<p>Demo account: any name and password.</p>"
            "<form method=\"post\" action=\"%s\">"
            "<p><label>Name <input name=\"user\" value=\"demo\"></label></p>"
            "<p><label>Password <input name=\"password\" type=\"password\"></label></p>"
            "<p><button name=\"allow\">Sign in</button> <button name=\"deny\">Deny</button></p>"
            "</form></body></html>") % action, "text/html; charset=utf-8")

    def authorize(self, query, denied=False):
        def one(key):
            return query.get(key, [""])[0]
        expected_redirect = "https://%s/oauth2/redirect" % self.server.web_host
        if (one("response_type") != "token" or one("token_type") != "mac"
                or one("client_id") != self.server.client_id
                or one("redirect_uri") != expected_redirect or not one("state")):
            self.send_body(400, "bad authorisation request")
            return
        if denied:
            self.send_response(302)
            self.send_header("Location", "%s?error=access_denied&state=%s" % (
                expected_redirect, urllib.parse.quote(one("state"), safe="")))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        token = SIGN_IN_ACCOUNT
        key = ACCOUNTS[token][0]
        created = int(time.time()) - 60
        location = "%s?access_token=%s&token_type=mac&mac_key=%s&created_at=%d&state=%s" % (
            expected_redirect, token, key, created, urllib.parse.quote(one("state"), safe=""))
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def channels(self):
        match = MAC_HEADER.match(self.headers.get("Authorization") or "")
        account = ACCOUNTS.get(match.group(1)) if match else None
        if not account or not hmac.compare_digest(
                mac_of(account[0], match.group(2), self.server.api_host), match.group(3)):
            self.send_body(401, "<error>invalid MAC</error>", "application/xml",
                           [("WWW-Authenticate", 'MAC error="Invalid MAC"')])
            return
        variant = account[1]
        if variant == "slow":
            self.hang()
        elif variant == "truncated":
            self.truncated(500, b"<xml><channels><array><id>1</id>")
        else:
            self.send_body(200, self.server.channel_bodies[variant], "application/xml; charset=utf-8")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # Refused handshakes and dropped connections are part of the tests.
        if self.verbose:
            super().handle_error(request, client_address)


def channel_bodies(web_host):
    picture = "https://%s/pictures/owner.png" % web_host
    normal = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>\n<channels>\n"
              "<array><id>4711</id><title>Garden cam \u00fc\u65e5\u672c</title>"
              "<tiny_url>http://ustre.am/abc</tiny_url>"
              "<owner><username>demo user</username><picture>%s</picture></owner>"
              "<default>true</default></array>\n"
              "<array><id>4712</id><title>Second &amp; last</title>"
              "<tiny_url>http://ustre.am/def</tiny_url>"
              "<owner><username>demo user</username><picture>%s</picture></owner>"
              "<default>false</default></array>\n"
              "</channels>\n</xml>\n" % (picture, picture))
    doctype = ("<?xml version=\"1.0\"?>\n<!DOCTYPE xml [<!ENTITY big \"expanded\">"
               "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n"
               "<xml><channels><array><id>1</id><title>&big;&ext;</title></array>"
               "</channels></xml>")
    return {"normal": normal, "empty": "<xml><channels></channels></xml>",
            "doctype": doctype, "malformed": "<xml><channels><array><id>1</id></channels>"}


def watch_stdin(server, lifetime):
    def stop_at_eof():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        except (OSError, ValueError):
            pass
        stop()

    def stop():
        server.stopping.set()
        server.shutdown()

    threading.Thread(target=stop_at_eof, daemon=True).start()
    timer = threading.Timer(lifetime, stop)
    timer.daemon = True
    timer.start()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--certs", help="folder of the CA and server certificate")
    parser.add_argument("--make-ca", help="make only a CA in this folder and exit")
    parser.add_argument("--web-host", default="web.velmora.test")
    parser.add_argument("--api-host", default="api.velmora.test")
    parser.add_argument("--client-id", default=DEFAULT_CLIENT_ID)
    parser.add_argument("--services-file", help="write a services file for the program here")
    parser.add_argument("--lifetime", type=float, default=600.0, help="seconds before stopping")
    parser.add_argument("--slow-seconds", type=float, default=30.0,
                        help="how long a never-answering request is held")
    parser.add_argument("--interactive-sign-in", action="store_true",
                        help="show a sign-in form instead of redirecting at once")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    if args.make_ca:
        make_ca(args.make_ca)
        return
    if not args.certs:
        parser.error("--certs is required")
    ca_cert, cert, key = make_certs(args.certs, [args.web_host, args.api_host])

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                         do_handshake_on_connect=False)
    server.web_host, server.api_host, server.client_id = args.web_host, args.api_host, args.client_id
    server.verbose, server.slow_seconds = args.verbose, args.slow_seconds
    server.interactive = args.interactive_sign_in
    server.lock, server.hits, server.stopping = threading.Lock(), {}, threading.Event()
    server.picture = tiny_png()
    server.channel_bodies = channel_bodies(args.web_host)
    port = server.server_address[1]

    if args.services_file:
        with open(args.services_file, "w") as f:
            f.write("# Endpoints of the local test service (service_server.py)\n")
            f.write("ustream_web_host = %s\nustream_api_host = %s\nustream_client_id = %s\n"
                    % (args.web_host, args.api_host, args.client_id))
            f.write("ca_file = %s\n" % os.path.abspath(ca_cert))
            for host in (args.web_host, args.api_host):
                f.write("connect_to = %s:443:127.0.0.1:%d\n" % (host, port))

    print("PORT %d" % port, flush=True)
    watch_stdin(server, args.lifetime)
    server.serve_forever(poll_interval=0.2)
    server.server_close()


if __name__ == "__main__":
    main()
