"""The page's server: compressed where the browser accepts it, the right
types, a precompressed file beside the original used as it is."""
import gzip
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "tools", "web", "serve.py")
sys.path.insert(0, os.path.dirname(SERVE))
import serve  # noqa: E402


class AcceptEncoding(unittest.TestCase):
    def test_gzip_is_accepted_unless_refused(self):
        cases = [("gzip, deflate, br", True), ("br;q=1.0, gzip;q=0.8", True), ("*", True),
                 ("gzip;q=0", False), ("identity", False), ("", False), (None, False),
                 ("gzip;q=zero", False), ("x-gzip2", False)]
        for header, accepted in cases:
            with self.subTest(header=header):
                self.assertEqual(serve.accepts_gzip(header), accepted)


class Serving(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        d = cls.dir.name
        cls.files = {
            "index.html": b"<!doctype html><title>t</title>" * 40,
            "escape.wasm": bytes(range(256)) * 64,
            "content.data": b"\x00\x01" * 5000,
            "icon.png": b"\x89PNG" + b"\x00" * 100,
            "old.js": b"var fresh = 1;" * 50,
        }
        for name, data in cls.files.items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)
        cls.precompressed = gzip.compress(b"var precompressed = 1;")
        with open(os.path.join(d, "old.js.gz"), "wb") as f:
            f.write(cls.precompressed)
        os.utime(os.path.join(d, "old.js"), (1, 1))  # older than its .gz
        cls.server = subprocess.Popen([sys.executable, SERVE, d, "--port", "0"], stdout=subprocess.PIPE, text=True)
        cls.address = cls.server.stdout.readline().strip()  # printed once it listens

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.dir.cleanup()

    def get(self, path, encoding=None):
        request = urllib.request.Request(self.address + path)
        if encoding is not None:
            request.add_header("Accept-Encoding", encoding)
        with urllib.request.urlopen(request) as response:
            return response.headers, response.read()

    def test_the_address_is_printed(self):
        self.assertRegex(self.address, r"^http://127\.0\.0\.1:\d+/$")

    def test_compressed_where_accepted_with_the_right_types(self):
        for name, kind in [("index.html", "text/html; charset=utf-8"), ("escape.wasm", "application/wasm"),
                           ("content.data", "application/octet-stream")]:
            with self.subTest(name=name):
                headers, body = self.get(name, "gzip, deflate")
                self.assertEqual(headers["Content-Encoding"], "gzip")
                self.assertEqual(headers["Content-Type"], kind)
                self.assertEqual(headers["Vary"], "Accept-Encoding")
                self.assertEqual(int(headers["Content-Length"]), len(body))
                self.assertEqual(gzip.decompress(body), self.files[name])
                self.assertLess(len(body), len(self.files[name]))
                headers, body = self.get(name)
                self.assertIsNone(headers["Content-Encoding"])
                self.assertEqual(body, self.files[name])

    def test_the_folder_is_its_page(self):
        headers, body = self.get("", "gzip")
        self.assertEqual(gzip.decompress(body), self.files["index.html"])

    def test_a_precompressed_file_is_sent_as_it_is(self):
        headers, body = self.get("old.js", "gzip")
        self.assertEqual(body, self.precompressed)
        self.assertEqual(headers["Content-Type"], "text/javascript; charset=utf-8")

    def test_pictures_are_not_compressed_again_and_missing_files_are_404(self):
        headers, body = self.get("icon.png", "gzip")
        self.assertIsNone(headers["Content-Encoding"])
        self.assertEqual(body, self.files["icon.png"])
        with self.assertRaises(urllib.error.HTTPError) as missing:
            self.get("nothing.js", "gzip")
        self.assertEqual(missing.exception.code, 404)
        missing.exception.close()


if __name__ == "__main__":
    unittest.main()
