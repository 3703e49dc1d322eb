"""Markup from files through the real windows: the image dialog reached by the menus."""

import base64

import twui

# A 64 x 48 JPEG picture (a colour gradient), made with libjpeg for this test.
PICTURE = base64.b64decode(
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABQODxIPDRQSEBIXFRQYHjIhHhwcHj0sLiQySUBMS0dARkVQWnNiUFVtVkVGZIhl"
    "bXd7gYKBTmCNl4x9lnN+gXz/2wBDARUXFx4aHjshITt8U0ZTfHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8fHx8"
    "fHx8fHx8fHx8fHx8fHz/wAARCAAwAEADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAA"
    "AgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6"
    "Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXG"
    "x8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREA"
    "AgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5"
    "OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPE"
    "xcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDl1jqRY6mWOpFjr0nMyhUIVjqRY6mWOpFj"
    "rJzOyFQhWOpFjqZY6kWOs3M7YVCBY6kWOpljqRY6zczshUM5Y6kWOpljqRY6pzPjYVCFY6kWOpljqRY6zczshUIVjqRY6mWO"
    "pFjrNzOyFQgWOpFjqZY6kWOsnM7IVDOWOpFjqZY6kWOqcz42FQhWOpFjqZY6kWOs3M7IVCFY6kWOpljp6x1m5nbCoQrHUix1"
    "MsdSLHWbmdkKh//Z")


class InsertFromFile(twui.UiTestCase):
    def test_image_dialog_typed_name_enter_then_choose(self):
        p = self.program()
        doc = self.document(p, "page.html", "a\n")
        picture = p.write(p.path("photo.jpg"), PICTURE)
        p.start(doc)
        # "Вставка" is the fourth menu; its fourth item opens "Из файла...", whose last item
        # (after a separator) is "...изображение".
        p.key("alt", "Right", "Right", "Right", "Down")
        p.key("Down", "Down", "Down", "Right")
        p.key("Down", "Down", "Return")
        p.wait_window("Вставка изображения")
        # The name box has the focus: the typed name loads on Enter, measuring the picture.
        p.type(picture)
        p.key("Return")
        p.key("Tab", "Tab", "Tab", "Tab", "Tab")
        p.type("pic")
        p.key("Tab", "space")
        p.wait_window_gone("Вставка изображения")
        p.key("ctrl+s")
        tag = '<img src="%s" width="64" height="48" alt="pic" border="0">' % picture
        p.wait_file(doc, twui.crlf(tag + "a\n"))


if __name__ == "__main__":
    twui.main()
