#!/usr/bin/env python3
"""A local HTTPS server that plays the streaming service, Twitter and
Facebook for the tests and the demo: the streaming service's sign-in pages,
the MAC-signed channel list and owner pictures; Twitter's OAuth 1.0a token
endpoints (every request's signature checked, 401 for a bad one), its
authorisation page and account profile; Facebook's login dialog, success
page, the token-exchange server and the Graph profile; a few misbehaving
answers (slow, trickling, truncated, malformed, document type declarations, redirects
to plain http or another origin, oversized answers) plus an echo of each
request for the transport tests. A second, plain-http listener on another
port (its number at /plain-port) shares the pages, for redirect tests.

It listens on 127.0.0.1 only, on a free port that it prints as "PORT n" on
its first output line. It stops when its standard input reaches end of file
(the process that started it went away) or after --lifetime seconds.

Certificates: with --certs DIR it uses DIR/ca.pem, DIR/server.pem and
DIR/server.key, making them with the openssl command first when they are
missing. --make-ca DIR makes only a CA (for tests of an untrusted server)
and exits. --serve-crafted DIR also shows each crafted certificate of the
certificate tests on a port of its own.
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oauth1_verify  # noqa: E402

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
    "tok-many": ("mk-many", "many"),
}
# Channels in the "many" list: far more than anyone has.
MANY_CHANNELS = 280000
SIGN_IN_ACCOUNT = "tok-normal"

# Twitter: the application credentials the server accepts by default (the
# build's placeholders; the tests and the demo may give others).
DEFAULT_CONSUMER_KEY = "PLACEHOLDERKEY0000000"
DEFAULT_CONSUMER_SECRET = "PLACEHOLDERSECRET0000000000000000000000"
# Access tokens that exist from the start: token -> (secret, profile variant).
TWITTER_ACCOUNTS = {
    "tw-no-name": ("tw-no-name-secret", "no-name"),
    "tw-no-screen-name": ("tw-no-screen-name-secret", "no-screen-name"),
    "tw-no-picture": ("tw-no-picture-secret", "no-picture"),
    "tw-not-closed": ("tw-not-closed-secret", "not-closed"),
    "tw-many-escapes": ("tw-many-escapes-secret", "many-escapes"),
    "tw-oversized": ("tw-oversized-secret", "oversized"),
}
# Escapes in the display name of the "many-escapes" profile (under 1 MB in
# all) and in the "oversized" one (several MB).
MANY_ESCAPES = 150000
OVERSIZED_ESCAPES = 600000
# Consumer keys (sharing the main consumer secret) whose request-token
# answer is broken.
TWITTER_BROKEN_CONSUMERS = {
    "BROKENNOTOKEN00000000": "oauth_token_secret=only-a-secret&oauth_callback_confirmed=true",
    "BROKENHTMLPAGE0000000": "<html><body>Over capacity</body></html>",
}
TWITTER_REFUSED = json.dumps({"errors": [{"code": 32, "message": "Could not authenticate you."}]})

# Facebook: the application id the server accepts by default (the build's
# placeholder) and codes with broken exchange answers.
DEFAULT_APP_ID = "000000000000000"
FACEBOOK_BROKEN_CODES = {
    "code-no-expires": "access_token=fb-never-stored",
    "code-no-token": "expires=5183999&token_type=bearer",
    "code-empty": "access_token=&expires=5183999",
    # A token longer than the camera's 1024-byte field.
    "code-long-token": "access_token=%s&expires=5183999" % ("L" * 1100),
}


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
    # The program refuses a CA file that others may change, or one in a folder
    # that others may change, whatever the umask.
    os.chmod(cert, 0o644)
    os.chmod(folder, 0o755)
    return key, cert


def make_certs(folder, hosts):
    ca_key, ca_cert = make_ca(folder)
    key, cert = os.path.join(folder, "server.key"), os.path.join(folder, "server.pem")
    names = ",".join(["DNS:" + h for h in hosts] + ["DNS:localhost", "IP:127.0.0.1"])
    hosts_file = os.path.join(folder, "server.hosts")
    # A certificate made for other host names (an older demo folder) is made again.
    if os.path.exists(cert) and os.path.exists(hosts_file):
        with open(hosts_file) as f:
            if f.read() == names:
                return ca_cert, cert, key
    csr = os.path.join(folder, "server.csr")
    ext = os.path.join(folder, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\n"
                "extendedKeyUsage=serverAuth\n" % names)
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", csr,
            "-subj", "/CN=%s" % hosts[0])
    openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert, "-days", "30", "-extfile", ext)
    with open(hosts_file, "w") as f:
        f.write(names)
    return ca_cert, cert, key


# Server certificates of the certificate tests, each signed by the CA of
# their folder: name -> (alternative names or None for none, extended key
# usage or None, digest, subject or None for "/CN=name").
CRAFTED = {
    "good": ("DNS:web.velmora.test", "serverAuth", "sha256", None),
    "wildcard": ("DNS:*.velmora.test", "serverAuth", "sha256", None),
    "partial-wildcard": ("DNS:w*.velmora.test", "serverAuth", "sha256", None),
    "sha1": ("DNS:web.velmora.test", "serverAuth", "sha1", None),
    "client-auth-only": ("DNS:web.velmora.test", "clientAuth", "sha256", None),
    "no-key-usage": ("DNS:web.velmora.test", None, "sha256", None),
    "other-host": ("DNS:elsewhere.velmora.test", "serverAuth", "sha256", None),
    # Where the host may be named: alternative names, addresses, common names.
    "cn-only": (None, "serverAuth", "sha256", "/CN=web.velmora.test"),
    "cn-beside-ip": ("IP:127.0.0.1", "serverAuth", "sha256", "/CN=web.velmora.test"),
    "cn-beside-other-dns": ("DNS:other.velmora.test", "serverAuth", "sha256",
                            "/CN=web.velmora.test"),
    "two-cns": (None, "serverAuth", "sha256", "/CN=web.velmora.test/CN=other.velmora.test"),
    "ip": ("IP:127.0.0.1", "serverAuth", "sha256", None),
    "ip-as-dns": ("DNS:127.0.0.1", "serverAuth", "sha256", None),
    "ip-cn-only": (None, "serverAuth", "sha256", "/CN=127.0.0.1"),
}


def make_crafted(folder):
    """The certificates of CRAFTED in `folder` (NAME.pem, NAME.key), with
    their CA (ca.pem)."""
    ca_key, ca_cert = make_ca(folder)
    for name, (names, usage, digest, subject) in CRAFTED.items():
        key, cert = os.path.join(folder, name + ".key"), os.path.join(folder, name + ".pem")
        if os.path.exists(cert):
            continue
        csr, ext = os.path.join(folder, name + ".csr"), os.path.join(folder, name + ".ext")
        with open(ext, "w") as f:
            if names:
                f.write("subjectAltName=%s\n" % names)
            f.write("basicConstraints=CA:FALSE\n")
            if usage:
                f.write("extendedKeyUsage=%s\n" % usage)
        openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", key, "-out", csr, "-subj", subject or "/CN=%s" % name)
        openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial",
                "-out", cert, "-days", "30", "-" + digest, "-extfile", ext)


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


# Tokens whose account read misbehaves, the same for all three services:
# "<prefix>-answer-<mode>" (tok-, tw- or fb-). The OAuth error is each
# service's own answer for a revoked token.
ANSWER_MODES = ("401", "oauth", "500", "503", "429", "html", "cut", "silent")
OAUTH_ERRORS = {
    "streaming": (400, '{"error":"invalid_token","error_description":"revoked"}'),
    "twitter": (400, '{"errors":[{"code":89,"message":"Invalid or expired token."}]}'),
    "facebook": (400, '{"error":{"message":"Error validating access token: The session has been '
                      'invalidated.","type":"OAuthException","code":190}}'),
}


def answer_mode(token, prefix):
    if token.startswith(prefix + "-answer-") and token[len(prefix) + 8:] in ANSWER_MODES:
        return token[len(prefix) + 8:]
    return None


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

    def trickle(self):
        # A byte every quarter second of a long answer: each wait for data is
        # short, the whole answer would take the server's bound.
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", "100000")
        self.end_headers()
        end = time.monotonic() + self.server.slow_seconds
        try:
            while time.monotonic() < end and not self.server.stopping.is_set():
                self.wfile.write(b"x")
                self.wfile.flush()
                self.server.stopping.wait(0.25)
        except OSError:
            pass
        self.close_connection = True

    def misbehave(self, mode, service):
        """Answers an account read the way `mode` says."""
        if mode == "401":
            self.send_body(401, '{"error":"unauthorized"}', "application/json")
        elif mode == "oauth":
            status, body = OAUTH_ERRORS[service]
            self.send_body(status, body, "application/json; charset=utf-8")
        elif mode in ("500", "503", "429"):
            self.send_body(int(mode), "<html><body>Try later</body></html>",
                           "text/html; charset=utf-8", [("Retry-After", "1")])
        elif mode == "html":
            self.send_body(200, "<!DOCTYPE html><html><body><h1>Welcome to the hotel network"
                           "</h1></body></html>", "text/html; charset=utf-8")
        elif mode == "cut":
            self.truncated(400, b'<xml><channels><array><id>1</id>' if service == "streaming"
                           else b'{"id":4711,"name":"Cut')
        else:
            self.hang()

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
        elif path == "/plain-port":
            self.send_body(200, str(self.server.plain_port))
        elif path.startswith("/redirect/"):
            # /redirect/STATUS/TARGET (TARGET percent-encoded): a redirect of
            # any request, in the path since a form post sends no query.
            _, _, status, target = path.split("/", 3)
            self.send_response(int(status))
            self.send_header("Location", urllib.parse.unquote(target))
            self.send_header("Content-Length", "0")
            self.end_headers()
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
        elif host == self.server.twitter_host and path.startswith(("/oauth/", "/1.1/")):
            self.twitter(url, path, body)
        elif host == self.server.facebook_host and path in ("/dialog/oauth",
                                                              "/connect/login_success.html"):
            self.facebook_pages(url, path, body)
        elif host == self.server.exchange_host and path == "/uiic/facebook_2/token":
            self.facebook_exchange(body)
        elif host == self.server.graph_host and path == "/me":
            self.facebook_profile(url)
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
        elif path.startswith("/trickle"):
            self.trickle()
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

    # ---- Twitter ------------------------------------------------------------

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def page(self, title, text):
        self.send_body(200, (
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%s</title></head>"
            "<body style=\"font-family:sans-serif;margin:3em\">%s</body></html>")
            % (html.escape(title), text), "text/html; charset=utf-8")

    def signed_by(self, token_secret):
        """Whether the request's OAuth 1.0a signature is right for the
        application and the given token secret, with a nonce not seen before."""
        full = "https://%s%s" % (self.server.twitter_host, self.path)
        params = oauth1_verify.parse_authorization(self.headers.get("Authorization"))
        key = params.get("oauth_consumer_key") if params else None
        if key != self.server.consumer_key and key not in TWITTER_BROKEN_CONSUMERS:
            return False
        if not oauth1_verify.verify(self.command, full, self.headers.get("Authorization"),
                                    self.server.consumer_secret, token_secret):
            return False
        used = (key, params.get("oauth_nonce"), params.get("oauth_timestamp"))
        with self.server.lock:
            if used in self.server.twitter["nonces"]:
                return False  # a replayed request
            self.server.twitter["nonces"].add(used)
        return True

    def refuse(self):
        self.send_body(401, TWITTER_REFUSED, "application/json; charset=utf-8")

    def twitter(self, url, path, body):
        params = oauth1_verify.parse_authorization(self.headers.get("Authorization")) or {}
        token = params.get("oauth_token", "")
        state = self.server.twitter
        if path == "/oauth/request_token":
            if token or not self.signed_by(""):
                self.refuse()
                return
            broken = TWITTER_BROKEN_CONSUMERS.get(params.get("oauth_consumer_key"))
            if broken is not None:
                self.send_body(200, broken)
                return
            request_token = "rt" + os.urandom(12).hex()
            secret = "rs" + os.urandom(12).hex()
            with self.server.lock:
                state["request"][request_token] = {"secret": secret, "verifier": None}
            self.send_body(200, "oauth_token=%s&oauth_token_secret=%s"
                           "&oauth_callback_confirmed=true" % (request_token, secret))
        elif path == "/oauth/authorize":
            query = urllib.parse.parse_qs(url.query)
            request_token = query.get("oauth_token", [""])[0]
            with self.server.lock:
                known = state["request"].get(request_token)
            if not known:
                self.send_body(400, "unknown request token")
            elif self.command == "POST":
                form = urllib.parse.parse_qs(body.decode("utf-8", "replace"),
                                             keep_blank_values=True)
                if "deny" in form:
                    # As Twitter does: back to the callback, with the refused
                    # request token instead of a verifier.
                    with self.server.lock:
                        state["request"].pop(request_token, None)
                    self.redirect("https://%s/oauth/callback?denied=%s" % (
                        self.server.twitter_host, request_token))
                else:
                    self.twitter_callback(request_token, known)
            elif self.server.interactive:
                self.page("Authorise", (
                    "<h1>Local Twitter</h1><p>Allow Velmora to use the demo account?</p>"
                    "<form method=\"post\" action=\"%s\"><p><button name=\"allow\">Authorise app"
                    "</button> <button name=\"deny\">Cancel</button></p></form>")
                    % html.escape(self.path, quote=True))
            else:
                self.twitter_callback(request_token, known)
        elif path == "/oauth/callback":
            # The application's callback page; a browser stops here.
            self.page("Signed in", "<p>Signed in. <a id=\"callback\" href=\"%s\">%s</a></p>" % (
                html.escape("https://%s%s" % (self.server.twitter_host, self.path), quote=True),
                html.escape("https://%s%s" % (self.server.twitter_host, self.path))))
        elif path == "/oauth/access_token":
            with self.server.lock:
                known = state["request"].get(token)
            if (not known or not self.signed_by(known["secret"]) or not known["verifier"]
                    or params.get("oauth_verifier") != known["verifier"]):
                self.refuse()
                return
            access = "at" + os.urandom(12).hex()
            secret = "as" + os.urandom(12).hex()
            with self.server.lock:
                state["request"].pop(token, None)  # one exchange per request token
                state["access"][access] = (secret, "normal")
            self.send_body(200, "oauth_token=%s&oauth_token_secret=%s&user_id=4711"
                           "&screen_name=velmora_demo" % (access, secret))
        elif path == "/1.1/account/verify_credentials.json" and answer_mode(token, "tw"):
            self.misbehave(answer_mode(token, "tw"), "twitter")
        elif path == "/1.1/account/verify_credentials.json":
            with self.server.lock:
                account = state["access"].get(token)
            if not account or not self.signed_by(account[0]):
                self.refuse()
                return
            self.send_body(200, self.twitter_profile(account[1]),
                           "application/json; charset=utf-8")
        else:
            self.send_body(404, "no such page")

    def twitter_callback(self, request_token, known):
        verifier = "v" + os.urandom(8).hex()
        with self.server.lock:
            known["verifier"] = verifier
        self.redirect("https://%s/oauth/callback?oauth_token=%s&oauth_verifier=%s" % (
            self.server.twitter_host, request_token, verifier))

    def twitter_profile(self, variant):
        picture = "https://%s/pictures/twitter.png" % self.server.twitter_host
        escaped_picture = picture.replace("/", "\\/")
        # "description" quotes a "name": key; the display name carries an
        # escaped quote and an escaped e-acute; the picture URL escaped slashes.
        fields = ['"id":4711', '"description":"my \\"name\\": is not here"',
                  '"name":"Ren\\u00e9e \\"Rae\\" Demo"', '"screen_name":"velmora_demo"',
                  '"profile_image_url":"%s"' % escaped_picture]
        if variant == "no-name":
            fields = [f for f in fields if not f.startswith('"name"')]
        elif variant == "no-screen-name":
            fields = [f for f in fields if not f.startswith('"screen_name"')]
        elif variant == "no-picture":
            fields = [f for f in fields if not f.startswith('"profile_image_url"')]
        elif variant == "not-closed":
            return '{"id":4711,"name":"Ren\\u00e9e'
        elif variant in ("many-escapes", "oversized"):
            count = MANY_ESCAPES if variant == "many-escapes" else OVERSIZED_ESCAPES
            # Distinct escapes: each one is a different character.
            name = "".join("\\u%04x" % (0x4e00 + i % 35000) for i in range(count))
            return '{"id":4711,"name":"%s","screen_name":"velmora_demo"}' % name
        return "{" + ",".join(fields) + "}"

    # ---- Facebook -----------------------------------------------------------

    def success_page(self):
        return "https://%s/connect/login_success.html" % self.server.facebook_host

    def facebook_pages(self, url, path, body):
        query = urllib.parse.parse_qs(url.query)

        def one(key):
            return query.get(key, [""])[0]
        if path == "/connect/login_success.html":
            self.page("Success", "<p>Success. <a id=\"done\" href=\"%s\">%s</a></p>" % (
                html.escape("https://%s%s" % (self.server.facebook_host, self.path), quote=True),
                html.escape("https://%s%s" % (self.server.facebook_host, self.path))))
            return
        if (one("client_id") != self.server.app_id or one("redirect_uri") != self.success_page()
                or one("response_type") != "code"):
            self.send_body(400, "bad login request")
            return
        # The state of the login request comes back with the success page.
        state = "&state=" + urllib.parse.quote(one("state"), safe="") if one("state") else ""
        if self.command == "POST":
            form = urllib.parse.parse_qs(body.decode("utf-8", "replace"),
                                         keep_blank_values=True)
            if "deny" in form:
                self.redirect(self.success_page() + "?error_reason=user_denied"
                              "&error=access_denied&error_description=Permissions+error"
                              + state)
                return
        elif self.server.interactive:
            self.page("Log in", (
                "<h1>Local Facebook</h1><p>Demo account: any e-mail and password.</p>"
                "<form method=\"post\" action=\"%s\">"
                "<p><label>E-mail <input name=\"email\" value=\"demo@example.test\"></label></p>"
                "<p><label>Password <input name=\"pass\" type=\"password\"></label></p>"
                "<p><button name=\"allow\">Log in</button> <button name=\"deny\">Cancel</button>"
                "</p></form>") % html.escape(self.path, quote=True))
            return
        code = "c" + os.urandom(12).hex()
        with self.server.lock:
            self.server.facebook["codes"].add(code)
        self.redirect(self.success_page() + "?code=" + code + state)

    def facebook_exchange(self, body):
        form = urllib.parse.parse_qs(body.decode("utf-8", "replace"))

        def one(key):
            return form.get(key, [""])[0]
        code = one("code")
        if code in FACEBOOK_BROKEN_CODES:
            self.send_body(200, FACEBOOK_BROKEN_CODES[code])
            return
        with self.server.lock:
            known = code in self.server.facebook["codes"]
            self.server.facebook["codes"].discard(code)  # one exchange per code
        if (not known or one("client_id") != self.server.app_id
                or one("redirect_uri") != self.success_page()):
            self.send_body(400, json.dumps({"error": {"message": "Invalid verification code",
                                                      "type": "OAuthException", "code": 100}}))
            return
        token = "fb" + os.urandom(16).hex()
        with self.server.lock:
            self.server.facebook["tokens"].add(token)
        self.send_body(200, "access_token=%s&expires=5183999" % token)

    def facebook_profile(self, url):
        query = urllib.parse.parse_qs(url.query)
        token = query.get("access_token", [""])[0]
        if answer_mode(token, "fb"):
            self.misbehave(answer_mode(token, "fb"), "facebook")
            return
        with self.server.lock:
            known = token in self.server.facebook["tokens"]
        if not known:
            self.send_body(400, json.dumps({"error": {"message": "Invalid OAuth access token.",
                                                      "type": "OAuthException", "code": 190}}),
                           "application/json; charset=utf-8")
            return
        picture = "https://%s/pictures/facebook.png" % self.server.graph_host
        line = ('{"name":"Zo\\u00eb \\"Zed\\" Demo","picture":{"data":{"is_silhouette":false,'
                '"url":"%s"}},"id":"100004711"}' % picture.replace("/", "\\/"))
        self.send_body(200, line + "\n{\"name\":\"second line\"}\n",
                       "application/json; charset=utf-8")

    def channels(self):
        match = MAC_HEADER.match(self.headers.get("Authorization") or "")
        if match and answer_mode(match.group(1), "tok"):
            self.misbehave(answer_mode(match.group(1), "tok"), "streaming")
            return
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
        elif variant == "many":
            with self.server.lock:
                if "many" not in self.server.channel_bodies:
                    self.server.channel_bodies["many"] = many_channels()
            self.send_body(200, self.server.channel_bodies["many"], "application/xml; charset=utf-8")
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


def many_channels():
    return "<xml><channels>%s</channels></xml>" % "".join(
        "<array><id>%d</id><title>c%d</title></array>" % (i + 1, i + 1)
        for i in range(MANY_CHANNELS))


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
    parser.add_argument("--make-crafted",
                        help="make a CA and the crafted server certificates in this folder "
                             "and exit")
    parser.add_argument("--serve-crafted",
                        help="make the crafted certificates in this folder and show each on a "
                             "port of its own (listed in its ports.txt)")
    parser.add_argument("--server-cert", help="show this certificate (with --server-key) "
                                              "instead of the one made in --certs")
    parser.add_argument("--server-key")
    parser.add_argument("--web-host", default="web.velmora.test")
    parser.add_argument("--api-host", default="api.velmora.test")
    parser.add_argument("--client-id", default=DEFAULT_CLIENT_ID)
    parser.add_argument("--twitter-host", default="twitter.velmora.test")
    parser.add_argument("--facebook-host", default="facebook.velmora.test")
    parser.add_argument("--graph-host", default="graph.velmora.test")
    parser.add_argument("--exchange-host", default="exchange.velmora.test")
    parser.add_argument("--consumer-key",
                        default=os.environ.get("VELMORA_TWITTER_CONSUMER_KEY",
                                               DEFAULT_CONSUMER_KEY),
                        help="Twitter consumer key the server accepts")
    parser.add_argument("--consumer-secret-file",
                        help="file holding the consumer secret (default: the environment's "
                             "VELMORA_TWITTER_CONSUMER_SECRET, else the build's placeholder)")
    parser.add_argument("--facebook-app-id",
                        default=os.environ.get("VELMORA_FACEBOOK_APP_ID", DEFAULT_APP_ID))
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
    if args.make_crafted:
        make_crafted(args.make_crafted)
        return
    if not args.certs:
        parser.error("--certs is required")
    hosts = [args.web_host, args.api_host, args.twitter_host, args.facebook_host,
             args.graph_host, args.exchange_host]
    ca_cert, cert, key = make_certs(args.certs, hosts)
    if args.server_cert:
        cert, key = args.server_cert, args.server_key
    consumer_secret = os.environ.get("VELMORA_TWITTER_CONSUMER_SECRET", DEFAULT_CONSUMER_SECRET)
    if args.consumer_secret_file:
        with open(args.consumer_secret_file) as f:
            consumer_secret = f.read().strip()

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    if args.server_cert:
        # A crafted certificate may be one that the client is to refuse.
        context.set_ciphers("DEFAULT:@SECLEVEL=0")
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                         do_handshake_on_connect=False)
    server.web_host, server.api_host, server.client_id = args.web_host, args.api_host, args.client_id
    server.verbose, server.slow_seconds = args.verbose, args.slow_seconds
    server.interactive = args.interactive_sign_in
    server.lock, server.hits, server.stopping = threading.Lock(), {}, threading.Event()
    server.picture = tiny_png()
    server.twitter_host, server.facebook_host = args.twitter_host, args.facebook_host
    server.graph_host, server.exchange_host = args.graph_host, args.exchange_host
    server.consumer_key, server.consumer_secret = args.consumer_key, consumer_secret
    server.app_id = args.facebook_app_id
    server.twitter = {"request": {}, "access": dict(TWITTER_ACCOUNTS), "nonces": set()}
    server.facebook = {"codes": set(), "tokens": set()}
    server.channel_bodies = channel_bodies(args.web_host)
    port = server.server_address[1]

    def listener(context=None):
        # Another listener that shares the pages and the state of the server.
        extra = Server(("127.0.0.1", 0), Handler)
        extra.__dict__.update({k: v for k, v in server.__dict__.items()
                               if k not in ("socket", "server_address", "server_name",
                                            "server_port", "RequestHandlerClass")
                               and not k.startswith("_")})
        if context:
            extra.socket = context.wrap_socket(extra.socket, server_side=True,
                                               do_handshake_on_connect=False)
        threading.Thread(target=extra.serve_forever, kwargs={"poll_interval": 0.2},
                         daemon=True).start()
        return extra

    plain = listener()
    server.plain_port = plain.plain_port = plain.server_address[1]

    if args.serve_crafted:
        # One listener per crafted certificate; "NAME PORT" lines in
        # ports.txt beside them, written before the first output line.
        make_crafted(args.serve_crafted)
        lines = []
        for name in CRAFTED:
            crafted = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            crafted.set_ciphers("DEFAULT:@SECLEVEL=0")
            crafted.load_cert_chain(os.path.join(args.serve_crafted, name + ".pem"),
                                    os.path.join(args.serve_crafted, name + ".key"))
            lines.append("%s %d\n" % (name, listener(crafted).server_address[1]))
        with open(os.path.join(args.serve_crafted, "ports.txt"), "w") as f:
            f.write("".join(lines))

    if args.services_file:
        # Private to the user: the program refuses a services file that
        # others may change.
        if os.path.exists(args.services_file):
            os.chmod(args.services_file, 0o600)
        with open(os.open(args.services_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600),
                  "w") as f:
            f.write("# Endpoints of the local test service (service_server.py)\n")
            f.write("ustream_web_host = %s\nustream_api_host = %s\nustream_client_id = %s\n"
                    % (args.web_host, args.api_host, args.client_id))
            f.write("twitter_api_host = %s\nfacebook_web_host = %s\nfacebook_graph_host = %s\n"
                    "token_exchange_host = %s\n" % (args.twitter_host, args.facebook_host,
                                                     args.graph_host, args.exchange_host))
            f.write("ca_file = %s\n" % os.path.abspath(ca_cert))
            for host in hosts:
                f.write("connect_to = %s:443:127.0.0.1:%d\n" % (host, port))

    print("PORT %d" % port, flush=True)
    watch_stdin(server, args.lifetime)
    server.serve_forever(poll_interval=0.2)
    server.server_close()


if __name__ == "__main__":
    main()
