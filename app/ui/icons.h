#pragma once

#include <QIcon>
#include <QRgb>
#include <QString>

#include "ui/colors.h"

// Every icon of the application is a glyph of one icon font (Font Awesome 4.7, which
// Debian packages as fonts-font-awesome), so icons take any colour and stay sharp at
// any zoom.
namespace ui {

enum class Icon {
  Android,
  Archive,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  ArrowsH,
  ArrowUp,
  BarChart,
  Barcode,
  Bell,
  Bolt,
  Book,
  Building,
  Calculator,
  Calendar,
  Camera,
  ChainBroken,
  Check,
  CheckCircle,
  ChevronDown,
  ChevronLeft,
  ChevronRight,
  ChevronUp,
  Circle,
  Cloud,
  CloudUpload,
  Coffee,
  Cog,
  Comments,
  Copy,
  Copyright,
  Cube,
  Download,
  Envelope,
  Eraser,
  Exchange,
  ExclamationCircle,
  ExternalLink,
  Filter,
  Eye,
  EyeSlash,
  FileText,
  Flag,
  Gavel,
  Globe,
  Handshake,
  Headphones,
  Heart,
  History,
  IdBadge,
  Inbox,
  InfoCircle,
  Key,
  LineChart,
  Link,
  ListAlt,
  Lock,
  MapMarker,
  Minus,
  MinusCircle,
  Money,
  Pencil,
  Phone,
  PieChart,
  Plus,
  PowerOff,
  Print,
  QrCode,
  QuestionCircle,
  Refresh,
  Rocket,
  Search,
  Send,
  Shield,
  ShoppingBag,
  SignOut,
  Sitemap,
  Sliders,
  Square,
  Star,
  Sun,
  Tag,
  Th,
  Times,
  TimesCircle,
  Trash,
  Trophy,
  Truck,
  Unlock,
  Upload,
  User,
  UserPlus,
  Users,
  Warning,
  WhatsApp,
  Wrench,
};

// The icon as an image in one colour, drawn at whatever size it is asked for.
QIcon icon(Icon name, QRgb color = colors::muted);

// The icon's character in the icon font, for labels that show it as text.
QString glyph(Icon name);

class Icons {
 public:
  // The font comes with the assets ("fonts/fontawesome-webfont.ttf"); the system's copy
  // serves where the assets are not installed.
  static QString family();
};

}  // namespace ui
