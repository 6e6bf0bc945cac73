"""OAuth 1.0a HMAC-SHA1 signatures as a server checks them (RFC 5849).

The local test server uses this to recompute the signature of a request it
received (method, URL, query, form body and Authorization header) with the
consumer and token secrets it knows, and to answer 401 when it does not match.

    ok = verify("GET", "https://127.0.0.1:8443/oauth/access_token",
                headers.get("Authorization"), consumer_secret, token_secret)

The self-test at the end checks it against published vectors:
    python3 -m unittest oauth1_verify
"""

import base64
import hashlib
import hmac
import unittest
from urllib.parse import quote, unquote, unquote_plus, urlsplit

FORM_TYPE = "application/x-www-form-urlencoded"
DEFAULT_PORTS = {"http": 80, "https": 443}


def encode(text):
    """Percent-encoding of RFC 5849 section 3.6 over the UTF-8 bytes."""
    if isinstance(text, bytes):
        text = text.decode("utf-8")
    return quote(text, safe="-._~")


def parse_form(text):
    """Decoded (name, value) pairs of a query or form body, duplicates kept."""
    if isinstance(text, bytes):
        text = text.decode("utf-8", "replace")
    pairs = []
    for piece in text.split("&"):
        if not piece:
            continue
        name, _, value = piece.partition("=")
        pairs.append((unquote_plus(name), unquote_plus(value)))
    return pairs


def parse_authorization(header):
    """The parameters of an "OAuth ..." Authorization header as a dict, or
    None when the header is missing, of another scheme or malformed. A name
    given twice makes the header malformed."""
    if not header:
        return None
    scheme, _, rest = header.strip().partition(" ")
    if scheme.lower() != "oauth":
        return None
    params = {}
    for item in rest.split(","):
        item = item.strip()
        if not item:
            continue
        name, sep, value = item.partition("=")
        if not sep or len(value) < 2 or value[0] != '"' or value[-1] != '"':
            return None
        name = unquote(name.strip())
        if name in params:
            return None
        params[name] = unquote(value[1:-1])
    return params


def normalize_url(url):
    """scheme://host[:port]/path as the signature covers it."""
    parts = urlsplit(url)
    scheme = parts.scheme.lower()
    host = (parts.hostname or "").lower()
    if ":" in host:  # IPv6 literal
        host = "[" + host + "]"
    port = parts.port
    authority = host
    if port is not None and scheme in DEFAULT_PORTS and port != DEFAULT_PORTS[scheme]:
        authority += ":%d" % port
    return "%s://%s%s" % (scheme, authority, parts.path or "/")


def normalize_parameters(pairs):
    """Encoded, sorted by name then value, joined name=value&..."""
    encoded = sorted((encode(n), encode(v)) for n, v in pairs)
    return "&".join("%s=%s" % (n, v) for n, v in encoded)


def base_string(method, url, pairs):
    return "&".join(
        [method.upper(), encode(normalize_url(url)), encode(normalize_parameters(pairs))]
    )


def signature(base, consumer_secret, token_secret=""):
    key = "%s&%s" % (encode(consumer_secret), encode(token_secret or ""))
    digest = hmac.new(key.encode("utf-8"), base.encode("utf-8"), hashlib.sha1).digest()
    return base64.b64encode(digest).decode("ascii")


def request_parameters(url, oauth_params, body=b"", content_type=None):
    """Every parameter the signature covers: the query, a form body and the
    Authorization header's parameters except oauth_signature and realm."""
    pairs = parse_form(urlsplit(url).query)
    if body and content_type and content_type.split(";")[0].strip().lower() == FORM_TYPE:
        pairs += parse_form(body)
    pairs += [(n, v) for n, v in oauth_params.items() if n not in ("oauth_signature", "realm")]
    return pairs


def verify(method, url, authorization, consumer_secret, token_secret="", body=b"",
           content_type=None, consumer_key=None):
    """True when the request carries a valid HMAC-SHA1 signature (and, when
    consumer_key is given, that consumer key)."""
    params = parse_authorization(authorization)
    if params is None or params.get("oauth_signature_method") != "HMAC-SHA1":
        return False
    received = params.get("oauth_signature")
    if not received:
        return False
    if consumer_key is not None and params.get("oauth_consumer_key") != consumer_key:
        return False
    base = base_string(method, url, request_parameters(url, params, body, content_type))
    return hmac.compare_digest(received, signature(base, consumer_secret, token_secret))


class SelfTest(unittest.TestCase):
    # The OAuth Core 1.0 appendix example.
    PHOTOS_URL = "http://photos.example.net/photos?file=vacation.jpg&size=original"
    PHOTOS_OAUTH = {
        "oauth_consumer_key": "dpf43f3p2l4k3l03",
        "oauth_token": "nnch734d00sl2jdk",
        "oauth_signature_method": "HMAC-SHA1",
        "oauth_timestamp": "1191242096",
        "oauth_nonce": "kllo9940pd9333jh",
        "oauth_version": "1.0",
    }
    PHOTOS_BASE = (
        "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg"
        "%26oauth_consumer_key%3Ddpf43f3p2l4k3l03%26oauth_nonce%3Dkllo9940pd9333jh"
        "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096"
        "%26oauth_token%3Dnnch734d00sl2jdk%26oauth_version%3D1.0%26size%3Doriginal"
    )

    # The worked example of Twitter's "Creating a signature".
    TWITTER_URL = "https://api.twitter.com/1.1/statuses/update.json?include_entities=true"
    TWITTER_BODY = b"status=Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%20request%21"
    TWITTER_OAUTH = {
        "oauth_consumer_key": "xvz1evFS4wEEPTGEFPHBog",
        "oauth_nonce": "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg",
        "oauth_signature_method": "HMAC-SHA1",
        "oauth_timestamp": "1318622958",
        "oauth_token": "370773112-GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb",
        "oauth_version": "1.0",
    }
    TWITTER_CONSUMER_SECRET = "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw"
    TWITTER_TOKEN_SECRET = "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"

    @staticmethod
    def header(oauth, sig):
        params = dict(oauth, oauth_signature=sig)
        return "OAuth " + ", ".join('%s="%s"' % (n, encode(v)) for n, v in sorted(params.items()))

    def test_parameter_encoding(self):
        cases = [
            ("abcABC123", "abcABC123"),
            ("-._~", "-._~"),
            ("%", "%25"),
            ("+", "%2B"),
            ("&=*", "%26%3D%2A"),
            ("\n", "%0A"),
            (" ", "%20"),
            ("\x7f", "%7F"),
            ("\x80", "%C2%80"),
            ("\u3001", "%E3%80%81"),
        ]
        for text, expected in cases:
            self.assertEqual(encode(text), expected, text)

    def test_normalize_parameters(self):
        cases = [
            ("name=", "name="),
            ("a=b", "a=b"),
            ("a=b&c=d", "a=b&c=d"),
            ("a=x!y&a=x+y", "a=x%20y&a=x%21y"),
            ("x!y=a&x=a", "x=a&x%21y=a"),
        ]
        for query, expected in cases:
            self.assertEqual(normalize_parameters(parse_form(query)), expected, query)

    def test_normalize_url(self):
        cases = [
            ("http://example.com/resource", "http://example.com/resource"),
            ("HTTP://Example.com:80/resource?id=123", "http://example.com/resource"),
            ("http://example.com:8080/resource#frag", "http://example.com:8080/resource"),
            ("https://www.example.net:8080/?q=1", "https://www.example.net:8080/"),
            ("https://example.com:443/", "https://example.com/"),
            ("https://127.0.0.1:8443", "https://127.0.0.1:8443/"),
        ]
        for url, expected in cases:
            self.assertEqual(normalize_url(url), expected, url)

    def test_hmac_sha1_vectors(self):
        self.assertEqual(signature("bs", "cs"), "egQqG5AJep5sJ7anhXju1unge2I=")
        self.assertEqual(signature("bs", "cs", "ts"), "VZVjXceV7JgPq/dOTnNmEfO0Fv8=")

    def test_photos_example(self):
        pairs = request_parameters(self.PHOTOS_URL, self.PHOTOS_OAUTH)
        base = base_string("GET", self.PHOTOS_URL, pairs)
        self.assertEqual(base, self.PHOTOS_BASE)
        sig = signature(base, "kd94hf93k423kf44", "pfkkdhi9sl3r4s00")
        self.assertEqual(sig, "tR3+Ty81lMeYAr/Fid0kMTYa/WM=")
        header = self.header(self.PHOTOS_OAUTH, sig)
        self.assertTrue(verify("GET", self.PHOTOS_URL, header, "kd94hf93k423kf44",
                               "pfkkdhi9sl3r4s00", consumer_key="dpf43f3p2l4k3l03"))

    def test_twitter_example(self):
        header = self.header(self.TWITTER_OAUTH, "hCtSmYh+iHYCEqBWrE7C7hYmtUk=")
        self.assertTrue(verify("POST", self.TWITTER_URL, header, self.TWITTER_CONSUMER_SECRET,
                               self.TWITTER_TOKEN_SECRET, self.TWITTER_BODY, FORM_TYPE))

    def test_refuses_what_does_not_match(self):
        good = self.header(self.TWITTER_OAUTH, "hCtSmYh+iHYCEqBWrE7C7hYmtUk=")
        args = (self.TWITTER_CONSUMER_SECRET, self.TWITTER_TOKEN_SECRET)
        cases = {
            "other method": ("GET", self.TWITTER_URL, good, args, self.TWITTER_BODY),
            "other query": ("POST", self.TWITTER_URL + "&x=1", good, args, self.TWITTER_BODY),
            "other body": ("POST", self.TWITTER_URL, good, args, b"status=Hello"),
            "other token secret": ("POST", self.TWITTER_URL, good,
                                   (self.TWITTER_CONSUMER_SECRET, "x"), self.TWITTER_BODY),
            "other consumer secret": ("POST", self.TWITTER_URL, good,
                                      ("x", self.TWITTER_TOKEN_SECRET), self.TWITTER_BODY),
            "changed timestamp": ("POST", self.TWITTER_URL,
                                  good.replace("1318622958", "1318622959"), args,
                                  self.TWITTER_BODY),
            "no header": ("POST", self.TWITTER_URL, None, args, self.TWITTER_BODY),
            "other scheme": ("POST", self.TWITTER_URL, good.replace("OAuth ", "Bearer "), args,
                             self.TWITTER_BODY),
            "no signature": ("POST", self.TWITTER_URL,
                             self.header(self.TWITTER_OAUTH, "").replace(
                                 'oauth_signature="", ', ""), args, self.TWITTER_BODY),
            "duplicated name": ("POST", self.TWITTER_URL, good + ', oauth_nonce="x"', args,
                                self.TWITTER_BODY),
            "unquoted value": ("POST", self.TWITTER_URL,
                               good.replace('oauth_version="1.0"', "oauth_version=1.0"), args,
                               self.TWITTER_BODY),
        }
        for name, (method, url, header, secrets, body) in cases.items():
            with self.subTest(name):
                self.assertFalse(verify(method, url, header, *secrets, body, FORM_TYPE))
        with self.subTest("other consumer key"):
            self.assertFalse(verify("POST", self.TWITTER_URL, good, *args, self.TWITTER_BODY,
                                    FORM_TYPE, consumer_key="someone-else"))
        with self.subTest("body of another type is not signed"):
            self.assertFalse(verify("POST", self.TWITTER_URL, good, *args, self.TWITTER_BODY,
                                    "text/plain"))


if __name__ == "__main__":
    unittest.main()
