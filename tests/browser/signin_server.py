#!/usr/bin/env python3
"""A stand-in for a streaming service's sign-in pages, on 127.0.0.1.

  signin_server.py LOG [CERT KEY]

Prints its port on the first line of standard output, then serves until it is
terminated, over https with CERT and KEY when they are given. Every request
is appended to LOG as "path<TAB>cookie header".

  /oauth2/authorize?state=S&mode=M  sets the cookie "sid" (persistent) and
      redirects to /oauth2/redirect with access_token, mac_key, created_at and
      state=S; mode "wrongstate" returns another state, "notoken" leaves out
      the access token, "denied" returns error=access_denied and the state
      without credentials, "away" answers with a page whose script moves
      the browser to plain http on the same host, "alert" answers with a page whose script shows an
      alert box before it goes to the redirect page.
  /oauth2/redirect                  a plain page.
  anything else                     a plain page.
"""
import http.server
import json
import ssl
import sys
import urllib.parse

LOG = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def script_page(self, script):
        body = ("<!doctype html><script>%s</script>" % script).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        with open(LOG, "a", encoding="utf-8") as log:
            log.write("%s\t%s\n" % (url.path, self.headers.get("Cookie", "")))
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/oauth2/authorize":
            state = query.get("state", [""])[0]
            mode = query.get("mode", ["ok"])[0]
            if mode == "wrongstate":
                state = "0" * 32
            params = []
            if mode == "away":
                target = "http://%s/oauth2/redirect?access_token=tok-away&mac_key=k&state=%s" % (
                    self.headers.get("Host"), urllib.parse.quote(state))
                self.script_page("location.replace(%s);" % json.dumps(target))
                return
            if mode == "denied":
                params.append(("error", "access_denied"))
            elif mode != "notoken":
                params.append(("access_token", "tok-" + mode))
            params += [("mac_key", "key/+="), ("created_at", "1700000000"), ("state", state)]
            target = "/oauth2/redirect?" + urllib.parse.urlencode(params)
            if mode == "alert":
                self.script_page("alert('x'); location.replace(%s);" % json.dumps(target))
                return
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Set-Cookie", "sid=signed-in; Max-Age=3600; Path=/; HttpOnly")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = b"<!doctype html><title>page</title><p>page</p>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                        do_handshake_on_connect=False)
print(server.server_address[1], flush=True)
server.serve_forever()
