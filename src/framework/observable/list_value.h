#pragma once

#include "framework/observable/observable.h"
#include "framework/observable/observable_defaults.h"

#include <QAbstractListModel>
#include <QList>

// One change of a list, as row-level list models need it.
struct RowChange {
    enum class Kind { Reset, Inserted, Removed, Changed };
    Kind kind;
    int first = 0;
    int last = -1;
    bool done = false; // announced before the list changes, and again once it has
};

// The rows of a list value, read by ObservableListModel without knowing the element type.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual QVariant rowVariant(int row) const = 0;
    virtual Subscription listenRows(std::function<void(const RowChange&)> onChange) = 0;
};

// A list model over a list value: every edit of the list reaches views as the matching row
// signal, so replacing one streamed answer redraws one row, not the whole list.
class ObservableListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by list values")
public:
    enum Role { ItemRole = Qt::UserRole + 1 };
    explicit ObservableListModel(RowSource* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void apply(const RowChange& change);
    RowSource* m_source;
    Subscription m_feed;
};

// A list value with row-level edits. Publishing a whole list resets views; the edits below
// change only their rows. Every edit publishes the new list to listeners and storage.
template <typename T> class ListValue : public Observable<QList<T>>, public RowSource {
    using Base = Observable<QList<T>>;

public:
    ListValue(QString label, std::optional<QList<T>> initial = std::nullopt,
              ObservableOptions options = {}, QObject* parent = nullptr)
        : Base(std::move(label), std::move(initial), options, parent) {}

    int size() const { return this->value() ? int(this->value()->size()) : 0; }
    const T& at(int row) const { return this->value()->at(row); }

    void replaceAt(int row, T item) {
        edit({RowChange::Kind::Changed, row, row},
             [&](QList<T>& list) { list[row] = std::move(item); });
    }
    // Changes the item at `row` in place (`change` gets it to edit), without copying it.
    template <typename F> void changeAt(int row, F&& change) {
        edit({RowChange::Kind::Changed, row, row},
             [&](QList<T>& list) { std::forward<F>(change)(list[row]); });
    }
    void insertAt(int row, T item) {
        edit({RowChange::Kind::Inserted, row, row},
             [&](QList<T>& list) { list.insert(row, std::move(item)); });
    }
    void insertAt(int row, QList<T> items) {
        if (items.isEmpty())
            return;
        edit({RowChange::Kind::Inserted, row, row + int(items.size()) - 1}, [&](QList<T>& list) {
            list.insert(row, items.size(), T{});
            std::move(items.begin(), items.end(), list.begin() + row);
        });
    }
    void append(QList<T> items) {
        if (items.isEmpty())
            return;
        const int first = size();
        edit({RowChange::Kind::Inserted, first, first + int(items.size()) - 1},
             [&](QList<T>& list) { list.append(std::move(items)); });
    }
    void removeAt(int row) {
        edit({RowChange::Kind::Removed, row, row}, [&](QList<T>& list) { list.removeAt(row); });
    }
    void removeRows(int first, int count) {
        if (count <= 0)
            return;
        edit({RowChange::Kind::Removed, first, first + count - 1},
             [&](QList<T>& list) { list.remove(first, count); });
    }

    ObservableListModel* model() {
        if (!m_model)
            m_model = new ObservableListModel(this, this);
        return m_model;
    }

    int rowCount() const override { return size(); }
    QVariant rowVariant(int row) const override { return toVariant(at(row)); }
    Subscription listenRows(std::function<void(const RowChange&)> onChange) override {
        return m_rowChanges.add(std::move(onChange));
    }

protected:
    // A whole new list: views reset. Row edits announce their own change instead.
    void beforeChange() override {
        if (!m_editing)
            m_rowChanges.notify(RowChange{RowChange::Kind::Reset});
    }
    void afterChange() override {
        if (!m_editing)
            m_rowChanges.notify(RowChange{RowChange::Kind::Reset, 0, -1, true});
    }

private:
    template <typename F> void edit(RowChange change, F&& apply) {
        if (this->isClosed())
            return;
        m_editing = true;
        m_rowChanges.notify(change);
        this->mutateLatest(std::forward<F>(apply));
        change.done = true;
        m_rowChanges.notify(change);
        m_editing = false;
    }

    bool m_editing = false;
    Listeners<RowChange> m_rowChanges;
    ObservableListModel* m_model = nullptr;
};

// A list fetched page by page; pages count from ObservableDefaults::firstPage.
template <typename T> class PagedList : public ListValue<T> {
public:
    using ListValue<T>::ListValue;

    int page() const { return m_page; }
    // The next page to fetch after `appendPage`.
    void setPage(int page) { m_page = page; }
    // The first page replaces the list; later pages append their rows. An empty later page
    // means the end and changes nothing.
    void addPage(QList<T> items) {
        if (m_page == ObservableDefaults::firstPage)
            this->add(std::move(items));
        else
            this->append(std::move(items));
        ++m_page;
    }
    void resetPages() { m_page = ObservableDefaults::firstPage; }

private:
    int m_page = ObservableDefaults::firstPage;
};
