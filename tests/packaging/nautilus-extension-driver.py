# Loads the installed nautilus-python extension with stand-ins for GObject and Nautilus (the
# extension uses nothing else of them), asks it for the menu of one file, as GNOME Files does
# on a right click, and activates the item with the given label.
#   python3 nautilus-extension-driver.py EXTENSION FILE LABEL
import importlib.util
import pathlib
import sys
import types


class MenuItem:
    def __init__(self, name, label, tip, icon):
        self.name, self.label, self.tip, self.icon = name, label, tip, icon
        self.handlers = []

    def connect(self, signal, handler, *data):
        assert signal == "activate"
        self.handlers.append((handler, data))

    def activate(self):
        for handler, data in self.handlers:
            handler(self, *data)


class Location:
    def __init__(self, path):
        self.path = path

    def get_path(self):
        return self.path


class FileInfo:
    def __init__(self, path):
        self.path = path

    def get_uri_scheme(self):
        return "file"

    def is_directory(self):
        return pathlib.Path(self.path).is_dir()

    def get_location(self):
        return Location(self.path)


class GObject:
    pass


class MenuProvider:
    pass


repository = types.ModuleType("gi.repository")
repository.GObject = types.SimpleNamespace(GObject=GObject)
repository.Nautilus = types.SimpleNamespace(MenuProvider=MenuProvider, MenuItem=MenuItem)
gi = types.ModuleType("gi")
gi.repository = repository
sys.modules.update({"gi": gi, "gi.repository": repository})

extension, chosen, label = sys.argv[1:4]
found = importlib.util.spec_from_file_location("pelora_quarda_extension", extension)
module = importlib.util.module_from_spec(found)
found.loader.exec_module(module)
items = module.PeloraQuardaMenu().get_file_items([FileInfo(chosen)])
matching = [item for item in items if item.label == label]
if len(matching) != 1:
    sys.exit("no single menu item %r among %r" % (label, [item.label for item in items]))
matching[0].activate()
